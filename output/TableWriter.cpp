/*
 * Fills the shared statistics layout with the counters' own values, through a lambda that is
 * called for each counter cell.
 */
#include "output/TableWriter.h"

#include <cstdint>

#include "model/IntText.h"
#include "model/TableLayout.h"
#include "output/StatisticsTable.h"

namespace {
const std::string kErr(layout::kFailed);
}  // namespace

void WriteCounterTable(TableSink& sink, const sTeck<tApoint>& points, const ColumnSelections& selected) {
  WriteStatisticsSheets(sink, points, selected, [](int, const tApoint& p, int k) {
    const int32_t value = layout::CounterValue(p, k);
    // -1 stands for an unread counter and is not zero, so "err" is highlighted as well.
    return CounterCell{value == -1 ? kErr : IntToStr(value), value != 0};
  });
}
