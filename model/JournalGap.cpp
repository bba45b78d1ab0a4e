// The look past the journal's end, a step of its own after the read.
#include "model/JournalGap.h"

#include <algorithm>

#include "excel/Excel_Class.h"
#include "platform/automation/CallForms.h"
#include "platform/text/A1.h"

using namespace automation;

JournalGap Excel_Class::LookPastJournalEnd() {
  JournalGap gap;
  gap.emptyRow = 3 + Links->Count();
  const Value sheet = ReadByInt(Journal, "WorkSheets", 1);
  const int last = std::min(gap.emptyRow + kRowsLookedPastJournal, text::kSheetRows);
  for (int row = gap.emptyRow + 1; row <= last; ++row)
    if (!Read(ReadByInts(sheet, "Cells", row, 1), "Value").toText().empty()) ++gap.rowsBelow;
  return gap;
}
