#pragma once
// What a run made, handed over at the moment its table is written: the
// workbook, and what it was made from, so that whatever is shown or made
// beside it later (a comparison, the missing links) stands on the same files
// and columns.
#include <string>
#include <vector>

#include "excel/UserPort.h"
#include "platform/automation/Value.h"

struct TaskResult {
  automation::Value app;   // the application that holds it
  automation::Value book;  // the workbook the table is in
  std::string printout;  // for a trend, the last of its printouts
  std::string journal;
  std::string earlier;  // the older printout of a comparison; empty for a conversion
  std::vector<std::string> printouts;  // a trend's, in its columns' order; empty for other results
  ColumnSelections columns{};  // as the writer read them, once

  bool IsComparison() const { return !earlier.empty(); }
  bool IsTrend() const { return !printouts.empty(); }
};
