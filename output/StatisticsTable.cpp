// The statistics table's frame: one row per link, one column per selected
// counter, records of the standard layout on the first sheet, DERCO ones on
// the second.
#include "output/StatisticsTable.h"

#include "model/LinkKey.h"
#include "model/TableLayout.h"

namespace {

using namespace layout;

const std::string kErr(kFailed);

std::string LinkText(const tApoint& p, bool secondSheet) {
  std::string text = ::LinkText(KeyOf(p));
  // The apostrophes are part of the value on the second sheet.
  return secondSheet ? '\'' + text + '\'' : text;
}

}  // namespace

void WriteStatisticsSheets(TableSink& sink, const sTeck<tApoint>& points, const ColumnSelections& selected,
                           const CounterCellOf& cellOf) {
  const layout::SheetColumns columns[2] = {ColumnsOf(selected, 0), ColumnsOf(selected, 1)};

  int column[2] = {1, 1};
  for (const char* title : {"Направление", "LTG"})
    for (int s = 0; s < 2; ++s) sink.WriteCell(kTitleRow, column[s]++, 0, s + 1, title);
  for (const layout::Group& g : layout::kGroups) {
    const int sheets = g.title[1] ? 2 : 1;
    bool any = false;
    for (int k = g.first; k < g.first + g.size; ++k) any = any || selected[k];
    if (any)
      for (int s = 0; s < sheets; ++s) sink.WriteCell(kTitleRow - 1, column[s], 0, s + 1, g.title[s]);
    for (int k = g.first; k < g.first + g.size; ++k)
      if (selected[k])
        for (int s = 0; s < sheets; ++s) sink.WriteCell(kTitleRow, column[s]++, 0, s + 1, CounterTitle(k));
  }

  int rows[2] = {0, 0};
  sink.ProcessMessages();
  for (int i = 0; i < points.Count(); ++i) {
    sink.ProcessMessages();
    const tApoint p = points.GetAt(i);
    const int s = p.Layout == 0 ? 0 : 1;
    const int sheet = s + 1;
    const int row = kTitleRow + rows[s] + 1;
    int col = 1;
    if (s == 0) sink.ProcessMessages();
    sink.WriteCell(row, col++, 0, sheet, p.Direction);
    if (!AddressRead(p))
      sink.WriteCell(row, col++, 1, sheet, kErr);
    else
      sink.WriteCell(row, col++, 0, sheet, LinkText(p, s == 1));
    const layout::SheetColumns& own = columns[s];
    for (int n = 0; n < own.count; ++n) {
      if (s == 1 && n == own.aisMultAt) sink.ProcessMessages();
      const CounterCell cell = cellOf(i, p, own.counters[n]);
      sink.WriteCell(row, col++, cell.highlight ? 1 : 0, sheet, cell.text);
    }
    // The pump before the AIS MULT group comes also when none of it is selected.
    if (s == 1 && own.aisMultAt == own.count) sink.ProcessMessages();
    ++rows[s];
  }
}
