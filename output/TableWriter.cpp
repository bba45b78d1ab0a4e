// The statistics table: one row per link, one column per selected counter,
// records of the standard layout on the first sheet, DERCO ones on the second.
#include <cstdint>

#include "excel/Excel_Class.h"
#include "model/IntText.h"
#include "model/LinkKey.h"
#include "model/TableLayout.h"
#include "output/StatisticsTable.h"
#include "platform/automation/CallForms.h"
#include "platform/text/A1.h"

using namespace automation;

namespace {

using namespace layout;

const std::string kErr(kFailed);

std::string LinkText(const tApoint& p, bool secondSheet) {
  std::string text = ::LinkText(KeyOf(p));
  // The apostrophes are part of the value on the second sheet.
  return secondSheet ? '\'' + text + '\'' : text;
}

}  // namespace

void Excel_Class::WriteCell(int row, int column, int highlight, int sheet, const std::string& text) {
  Port().ProcessMessages();
  // The added workbook by reference: whichever workbook is active meanwhile
  // never receives the table.
  Sheets = ReadByInt(Read(Book, "WorkSheets"), "Item", sheet);
  const Value cell = ReadByInts(Sheets, "Cells", row, column);
  WriteText(cell, "NumberFormat", "@");
  WriteText(cell, "Value", text);
  const Value range = ReadByText(Sheets, "Range", ::text::formatA1(row, column));
  if (highlight == 1) {
    WriteInt(Read(range, "Font"), "ColorIndex", 3);
    WriteBool(Read(range, "Font"), "Bold", true);
  }
}

void Excel_Class::WriteTable() {
  Port().ProcessMessages();
  // One copy for the whole table, so that its header and rows agree.
  Columns = Port().ReadColumnSelections();
  WriteStatisticsSheets(*this, Columns, [](int, const tApoint& p, int k) {
    const int32_t value = CounterValue(p, k);
    return CounterCell{value == -1 ? kErr : IntToStr(value), value != 0};
  });
  if (App.isObject()) WriteBool(App, "Visible", true);
}

void WriteStatisticsSheets(Excel_Class& excel, const ColumnSelections& selected, const CounterCellOf& cellOf) {
  const layout::SheetColumns columns[2] = {ColumnsOf(selected, 0), ColumnsOf(selected, 1)};
  UserPort& port = excel.Port();
  const sTeck<tApoint>& points = *excel.Points;

  int column[2] = {1, 1};
  for (const char* title : {"Направление", "LTG"})
    for (int s = 0; s < 2; ++s) excel.WriteCell(kTitleRow, column[s]++, 0, s + 1, title);
  for (const layout::Group& g : layout::kGroups) {
    const int sheets = g.title[1] ? 2 : 1;
    bool any = false;
    for (int k = g.first; k < g.first + g.size; ++k) any = any || selected[k];
    if (any)
      for (int s = 0; s < sheets; ++s) excel.WriteCell(kTitleRow - 1, column[s], 0, s + 1, g.title[s]);
    for (int k = g.first; k < g.first + g.size; ++k)
      if (selected[k])
        for (int s = 0; s < sheets; ++s) excel.WriteCell(kTitleRow, column[s]++, 0, s + 1, CounterTitle(k));
  }

  int rows[2] = {0, 0};
  port.ProcessMessages();
  for (int i = 0; i < points.Count(); ++i) {
    port.ProcessMessages();
    const tApoint p = points.GetAt(i);
    const int s = p.Layout == 0 ? 0 : 1;
    const int sheet = s + 1;
    const int row = kTitleRow + rows[s] + 1;
    int col = 1;
    if (s == 0) port.ProcessMessages();
    excel.WriteCell(row, col++, 0, sheet, p.Direction);
    if (!AddressRead(p))
      excel.WriteCell(row, col++, 1, sheet, kErr);
    else
      excel.WriteCell(row, col++, 0, sheet, LinkText(p, s == 1));
    const layout::SheetColumns& own = columns[s];
    for (int n = 0; n < own.count; ++n) {
      if (s == 1 && n == own.aisMultAt) port.ProcessMessages();
      const CounterCell cell = cellOf(i, p, own.counters[n]);
      excel.WriteCell(row, col++, cell.highlight ? 1 : 0, sheet, cell.text);
    }
    // The pump before the AIS MULT group comes also when none of it is selected.
    if (s == 1 && own.aisMultAt == own.count) port.ProcessMessages();
    ++rows[s];
  }
}
