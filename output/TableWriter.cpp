// The statistics table: one row per link, one column per selected counter,
// records of the standard layout on the first sheet, DERCO ones on the second.
#include <cstdint>

#include "excel/Excel_Class.h"
#include "model/IntText.h"
#include "model/LinkKey.h"
#include "output/StatisticsTable.h"
#include "platform/automation/CallForms.h"
#include "platform/text/A1.h"

using namespace automation;

namespace {

using Field = int32_t (*)(const tApoint&);

struct Counter {
  const char* title;  // row 3
  Field field;
};

// Counters in writing order; the n-th is selected by CheckBox(n + 2).
constexpr Counter kCounters[kCounterColumns] = {
    {"12-50MS", [](const tApoint& p) { return p.Ain[0]; }},
    {"50-100MS", [](const tApoint& p) { return p.Ain[1]; }},
    {"100-2000MS", [](const tApoint& p) { return p.Ain[2]; }},
    {">2000MS", [](const tApoint& p) { return p.Ain[3]; }},
    {"12-50MS", [](const tApoint& p) { return p.Syn[0]; }},
    {"50-100MS", [](const tApoint& p) { return p.Syn[1]; }},
    {"100-2000MS", [](const tApoint& p) { return p.Syn[2]; }},
    {">2000MS", [](const tApoint& p) { return p.Syn[3]; }},
    {"12-50MS", [](const tApoint& p) { return p.Ssyn[0]; }},
    {"50-100MS", [](const tApoint& p) { return p.Ssyn[1]; }},
    {"100-2000MS", [](const tApoint& p) { return p.Ssyn[2]; }},
    {">2000MS", [](const tApoint& p) { return p.Ssyn[3]; }},
    {"12-50MS", [](const tApoint& p) { return p.DBit[0]; }},
    {"50-100MS", [](const tApoint& p) { return p.DBit[1]; }},
    {"100-2000MS", [](const tApoint& p) { return p.DBit[2]; }},
    {">2000MS", [](const tApoint& p) { return p.DBit[3]; }},
    {"12-50MS", [](const tApoint& p) { return p.SdBit[0]; }},
    {"50-100MS", [](const tApoint& p) { return p.SdBit[1]; }},
    {"100-2000MS", [](const tApoint& p) { return p.SdBit[2]; }},
    {">2000MS", [](const tApoint& p) { return p.SdBit[3]; }},
    {"12-50MS", [](const tApoint& p) { return p.SnBit[0]; }},
    {"50-100MS", [](const tApoint& p) { return p.SnBit[1]; }},
    {"100-2000MS", [](const tApoint& p) { return p.SnBit[2]; }},
    {">2000MS", [](const tApoint& p) { return p.SnBit[3]; }},
    {"12-50MS", [](const tApoint& p) { return p.IncLoss[0]; }},
    {"50-100MS", [](const tApoint& p) { return p.IncLoss[1]; }},
    {"100-2000MS", [](const tApoint& p) { return p.IncLoss[2]; }},
    {">2000MS", [](const tApoint& p) { return p.IncLoss[3]; }},
    {"12-50MS", [](const tApoint& p) { return p.AisMult[0]; }},
    {"50-100MS", [](const tApoint& p) { return p.AisMult[1]; }},
    {"100-2000MS", [](const tApoint& p) { return p.AisMult[2]; }},
    {">2000MS", [](const tApoint& p) { return p.AisMult[3]; }},
    {"'<10'", [](const tApoint& p) { return p.Erco[0]; }},
    {"'10-32'", [](const tApoint& p) { return p.Erco[1]; }},
    {"'33-36'", [](const tApoint& p) { return p.Erco[2]; }},
    {"'>36'", [](const tApoint& p) { return p.Erco[3]; }},
    {"SECONDS", [](const tApoint& p) { return p.Hdb35Seconds; }},
    {"MINUTES", [](const tApoint& p) { return p.Hdb35Minutes; }},
    {"SECONDS", [](const tApoint& p) { return p.Hdb33Seconds; }},
    {"MINUTES", [](const tApoint& p) { return p.Hdb33Minutes; }},
    {"BLOCKING", [](const tApoint& p) { return p.CapctlBlocking; }},
    {"RELEASE", [](const tApoint& p) { return p.CapctlRelease; }},
    {"COUNTER VALUE", [](const tApoint& p) { return p.Slip; }},
};

struct Group {
  const char* title[2];  // row 2 of each sheet; null: the group is on the first sheet only
  int first;             // its first counter
  int size;
};

constexpr Group kGroups[] = {
    {{"AIN", "AIN"}, 0, 4},           {{"SYN", "SYN"}, 4, 4},
    {{"SSYN", "DAIS"}, 8, 4},         {{"D-BIT", "DSYN"}, 12, 4},
    {{"SD-BIT", nullptr}, 16, 4},     {{"SN-BIT", nullptr}, 20, 4},
    {{"INC LOSS", "INC LOSS"}, 24, 4}, {{"AIS MULT", "DERCO"}, 28, 4},
    {{"ERCO", "ERCO"}, 32, 4},        {{"HDB3-5", "HDB3-5"}, 36, 2},
    {{"HDB3-3", "HDB3-3"}, 38, 2},    {{"CAPCTL", "CAPCTL"}, 40, 2},
    {{"SLIP", "SLIP"}, 42, 1},
};
constexpr int kAisMult = 28;

constexpr bool GroupsCoverCounters() {
  int next = 0;
  for (const Group& g : kGroups) {
    if (g.first != next) return false;
    next += g.size;
  }
  return next == kCounterColumns;
}
static_assert(GroupsCoverCounters());

constexpr bool OnSecondSheet(int counter) {
  for (const Group& g : kGroups)
    if (counter >= g.first && counter < g.first + g.size) return g.title[1] != nullptr;
  return false;
}

constexpr int kTitleRow = 3;

// The selected counters that one sheet carries, in writing order.
struct SheetColumns {
  int counters[kCounterColumns];
  int count = 0;
  int aisMultAt = 0;  // position in counters where the AIS MULT group starts
};

SheetColumns ColumnsOf(const ColumnSelections& selected, int sheet) {
  SheetColumns columns;
  for (int k = 0; k < kCounterColumns; ++k) {
    if (k == kAisMult) columns.aisMultAt = columns.count;
    if (selected[k] && (sheet == 0 || OnSecondSheet(k))) columns.counters[columns.count++] = k;
  }
  return columns;
}

const std::string kErr = "err";

std::string LinkText(const tApoint& p, bool secondSheet) {
  std::string text = ::LinkText(KeyOf(p));
  // The apostrophes are part of the value on the second sheet.
  return secondSheet ? '\'' + text + '\'' : text;
}

}  // namespace

int32_t CounterValue(const tApoint& p, int k) { return kCounters[k].field(p); }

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
  const ColumnSelections selected = Port().ReadColumnSelections();
  WriteStatisticsSheets(*this, selected, [](int, const tApoint& p, int k) {
    const int32_t value = CounterValue(p, k);
    return CounterCell{value == -1 ? kErr : IntToStr(value), value != 0};
  });
  if (App.isObject()) WriteBool(App, "Visible", true);
}

void WriteStatisticsSheets(Excel_Class& excel, const ColumnSelections& selected, const CounterCellOf& cellOf) {
  const SheetColumns columns[2] = {ColumnsOf(selected, 0), ColumnsOf(selected, 1)};
  UserPort& port = excel.Port();
  const sTeck<tApoint>& points = *excel.Points;

  int column[2] = {1, 1};
  for (const char* title : {"Направление", "LTG"})
    for (int s = 0; s < 2; ++s) excel.WriteCell(kTitleRow, column[s]++, 0, s + 1, title);
  for (const Group& g : kGroups) {
    const int sheets = g.title[1] ? 2 : 1;
    bool any = false;
    for (int k = g.first; k < g.first + g.size; ++k) any = any || selected[k];
    if (any)
      for (int s = 0; s < sheets; ++s) excel.WriteCell(kTitleRow - 1, column[s], 0, s + 1, g.title[s]);
    for (int k = g.first; k < g.first + g.size; ++k)
      if (selected[k])
        for (int s = 0; s < sheets; ++s) excel.WriteCell(kTitleRow, column[s]++, 0, s + 1, kCounters[k].title);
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
    const SheetColumns& own = columns[s];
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
