// The statistics table's steps: a cell, and the whole table.
#include "excel/Excel_Class.h"
#include "excel/ExcelTableSink.h"
#include "output/TableWriter.h"
#include "platform/automation/CallForms.h"
#include "platform/text/A1.h"

using namespace automation;

void Excel_Class::WriteCell(int row, int column, int highlight, int sheet, const std::string& text) {
  Port().ProcessMessages();
  // The added workbook by reference: whichever workbook is active meanwhile
  // never receives the table.
  Sheets = ReadByInt(Read(Book, "WorkSheets"), "Item", sheet);
  const Value cell = ReadByInts(Sheets, "Cells", row, column);
  WriteText(cell, "NumberFormat", "@");
  WriteText(cell, "Value", text);
  const Value range = ReadByText(Sheets, "Range", ::text::FormatA1(row, column));
  if (highlight == 1) {
    WriteInt(Read(range, "Font"), "ColorIndex", 3);
    WriteBool(Read(range, "Font"), "Bold", true);
  }
}

void Excel_Class::WriteTable() {
  Port().ProcessMessages();
  // One copy for the whole table, so that its header and rows agree.
  Columns = Port().ReadColumnSelections();
  ExcelTableSink sink(*this);
  WriteCounterTable(sink, *Points, Columns);
  if (App.IsObject()) WriteBool(App, "Visible", true);
}
