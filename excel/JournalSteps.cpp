// Reading the cross-connection journal, giving the printout's records their
// direction names, and the look past the journal's end.
#include "excel/Excel_Class.h"
#include "model/JournalMatch.h"
#include "model/JournalRows.h"
#include "platform/automation/CallForms.h"
#include "platform/text/A1.h"

using namespace automation;

bool Excel_Class::ReadJournal(const std::string& fileName) {
  if (!OpenWorkbook(fileName)) return false;
  const Value sheet = ReadByInt(Journal, "WorkSheets", 1);
  const int end = UsedRowCount();
  // UsedRowCount gives one past the last row when column A has no empty cell, so this catches a
  // journal without an end mark before its rows are read.
  if (end > text::kSheetRows)
    throw JournalError("В журнале кроссировок " + fileName + " больше строк, чем может быть в журнале: столбец A " +
                       "заполнен до последней строки листа (" + std::to_string(text::kSheetRows) +
                       "), и нет пустой ячейки, которой кончается журнал");
  ReadJournalRows(
      sheet, end,
      [&](const std::string& cell, const std::string& meaning) { port_.JournalCellRefused(fileName, cell, meaning); },
      *Links);
  return true;
}

bool Excel_Class::MatchJournal(const std::string& fileName) {
  // A journal that does not open leaves Points unmatched, since matching needs the Links that
  // ReadJournal fills.
  if (!ReadJournal(fileName)) return false;
  MatchDirections(*Points, *Links);
  return true;
}

JournalGap Excel_Class::LookPastJournalEnd() {
  // Links come from row 3 down, one per row, so 5 links put the empty end row at 3 + 5 = 8.
  return MeasureJournalGap(ReadByInt(Journal, "WorkSheets", 1), 3 + Links->Count());
}
