#pragma once
// The statistics table's layout, shared by every table written on it: the
// title rows, the direction and link columns, and one column per selected
// counter that a sheet carries. What a counter cell shows is up to the caller.
#include <cstdint>
#include <functional>
#include <string>

#include "model/ColumnSelections.h"
#include "model/Records.h"
#include "model/sTeck.h"
#include "output/TableSink.h"

// What one counter cell of a record's row shows.
struct CounterCell {
  std::string text;
  bool highlight = false;  // red bold
};

// The cell of counter k (0 .. kCounterColumns - 1, the one CheckBox(k + 2)
// selects) in the row of p, the record at index i of points.
using CounterCellOf = std::function<CounterCell(int i, const tApoint& p, int k)>;

// WriteTable's header and rows, with the counter cells that cellOf gives:
// both sheets' titles, then a row per record of points on the sheet of its
// layout, with the same pumps of the message loop. It neither reads the
// selections nor makes the application visible.
void WriteStatisticsSheets(TableSink& sink, const sTeck<tApoint>& points, const ColumnSelections& selected,
                           const CounterCellOf& cellOf);
