/*
 * Counts the filled cells of column A below a given row, giving up after a long enough run of
 * empty ones.
 */
#include "model/JournalGap.h"

#include "platform/automation/CallForms.h"
#include "platform/text/A1.h"

using namespace automation;

JournalGap MeasureJournalGap(const Value& sheet, int emptyRow) {
  JournalGap gap;
  gap.emptyRow = emptyRow;
  int emptyInARow = 0;
  for (int row = gap.emptyRow + 1; row <= text::kSheetRows && emptyInARow < kRowsLookedPastJournal; ++row) {
    if (Read(ReadByInts(sheet, "Cells", row, 1), "Value").ToText().empty()) {
      ++emptyInARow;
    } else {
      ++gap.rowsBelow;
      // Only an unbroken run of empty cells ends the loop.
      emptyInARow = 0;
    }
  }
  return gap;
}
