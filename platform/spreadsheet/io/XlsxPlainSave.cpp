#include "platform/spreadsheet/io/XlsxPlainSave.h"

#include <cmath>

#include "platform/spreadsheet/io/CellTextRepair.h"
#include "platform/spreadsheet/io/XlsxChart.h"
#include "platform/spreadsheet/io/XmlPackageCheck.h"

namespace spreadsheet::io {
namespace {

// Texts that need no repair are handed over where the sheet keeps them,
// each followed by its NUL; `buffers` hold the others.
lxw_error WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const CellContent& cell,
                    lxw_format* format, TextBuffers& buffers) {
  switch (cell.kind) {
    case CellKind::Text:
      return worksheet_write_string(sheet, row, column, RepairedCellText(cell.text, buffers).data(), format);
    case CellKind::Number:
      // The file format has no way to store these; writing one corrupts the sheet.
      if (!std::isfinite(cell.number)) throw SaveFailure{"A cell holds a number that is not finite."};
      return worksheet_write_number(sheet, row, column, cell.number, format);
    case CellKind::Bool: return worksheet_write_boolean(sheet, row, column, cell.flag, format);
    case CellKind::Empty: break;
  }
  return format ? worksheet_write_blank(sheet, row, column, format) : LXW_NO_ERROR;
}

void WriteRows(lxw_worksheet* out, const Sheet& sheet, FormatCache& formats, NoRoomWatch& noRoom) {
  TextBuffers buffers;
  sheet.ForEachContent([&](int32_t row, int32_t column, const CellContent& cell) {
    Check(WriteCell(out, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(column - 1), cell,
                    formats.Get(cell.style), buffers));
    noRoom.Notice();
  });
}

}  // namespace

void WritePlainBook(const Workbook& book, const files::OutputFile& target, NoRoomWatch& noRoom) {
  {
    XlsxBook out(target.TempPath(), target.TempFolder());
    FormatCache formats(out.Get(), book.NumberFormats());
    std::set<std::string> foldedNames;
    for (size_t i = 0; i < book.Sheets().size(); ++i) {
      const Sheet& sheet = *book.Sheets()[i];
      lxw_worksheet* outSheet = AddSheet(out.Get(), sheet.Name(), foldedNames);
      WriteView(outSheet, sheet);
      if (i == book.ActiveSheet()) worksheet_activate(outSheet);
      WriteRows(outSheet, sheet, formats, noRoom);
      Check(WriteCharts(out.Get(), outSheet, sheet, book));
    }
    for (const auto& [name, value] : book.CustomProperties())
      Check(workbook_set_custom_property_string(out.Get(), name.c_str(), value.c_str()));
    out.Close();
  }
  noRoom.Notice();
  // libxlsxwriter hands back a package whose sheets just stop when its own
  // writes failed: read it all back.
  if (FindIncompleteXmlPart(target.TempPath()))
    throw SaveFailure{noRoom.CauseOr("The workbook could not be written whole.")};
}

}  // namespace spreadsheet::io
