/*
 * Words the warning about a journal whose reading ended at an empty cell, and gives an empty
 * string when no data was left unread below it.
 */
#include "output/JournalGapNotice.h"

#include "model/IntText.h"

std::string JournalGapNotice(const JournalGap& gap, const std::string& journalFile) {
  if (gap.rowsBelow == 0) return {};
  const std::string row = IntToStr(gap.emptyRow);
  return "В журнале кроссировок " + journalFile + " пуста ячейка A" + row + ": журнал прочитан до строки " + row +
         ", строк с данными ниже неё не прочитано: " + IntToStr(gap.rowsBelow) + ". Заполните ячейку A" + row +
         " или удалите пустую строку.";
}
