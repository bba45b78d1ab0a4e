#include "model/JournalGap.h"

#include <algorithm>

#include "platform/automation/CallForms.h"
#include "platform/text/A1.h"

using namespace automation;

JournalGap MeasureJournalGap(const Value& sheet, int emptyRow) {
  JournalGap gap;
  gap.emptyRow = emptyRow;
  const int last = std::min(gap.emptyRow + kRowsLookedPastJournal, text::kSheetRows);
  for (int row = gap.emptyRow + 1; row <= last; ++row)
    if (!Read(ReadByInts(sheet, "Cells", row, 1), "Value").ToText().empty()) ++gap.rowsBelow;
  return gap;
}
