// Reading the cross-connection journal and giving the printout's records
// their direction names.
#include <cstdint>

#include "excel/Excel_Class.h"
#include "model/IntText.h"
#include "model/LinkKey.h"
#include "platform/automation/CallForms.h"
#include "platform/text/A1.h"

using namespace automation;

namespace {

std::string cellText(const Value& sheet, int row, int column) {
  return Read(ReadByInts(sheet, "Cells", row, column), "Value").toText();
}

// One of a row's three numbers. The conversion's own error stops the read;
// the command line also learns which cell and what it should hold.
int32_t journalNumber(const Value& sheet, int row, int column, const std::string& fileName, UserPort& port) {
  static const char* const kMeaning[] = {"первый номер LTG", "второй номер LTG", "номер PDC"};
  const std::string text = cellText(sheet, row, column);
  try {
    return StrToInt(text);
  } catch (const ConvertError&) {
    port.Note("журнал кроссировок " + fileName + ", ячейка " + std::string(1, char('A' + column - 1)) +
              std::to_string(row) + ": " + kMeaning[column - 1] + " должен быть целым числом");
    throw;
  }
}

}  // namespace

bool Excel_Class::ReadJournal(const std::string& fileName) {
  if (!OpenWorkbook(fileName)) return false;
  const Value sheet = ReadByInt(Journal, "WorkSheets", 1);
  const int end = UsedRowCount();
  if (end > text::kSheetRows)
    throw JournalError("В журнале кроссировок " + fileName + " больше строк, чем может быть в журнале: столбец A " +
                       "заполнен до последней строки листа (" + std::to_string(text::kSheetRows) +
                       "), и нет пустой ячейки, которой кончается журнал");
  for (int row = 3; row < end; ++row) {
    Small_tApoint link;
    // Each number is converted as soon as it is read: a bad cell stops the
    // read before the cells to its right are fetched.
    link.Ltg1 = journalNumber(sheet, row, 1, fileName, port_);
    link.Ltg2 = journalNumber(sheet, row, 2, fileName, port_);
    link.PdcLink = journalNumber(sheet, row, 3, fileName, port_);
    link.Direction = cellText(sheet, row, 4);
    Links->Push(link);
  }
  return true;
}

bool Excel_Class::MatchJournal(const std::string& fileName) {
  if (!ReadJournal(fileName)) return false;
  // One index over the journal.
  const DirectionsByLink firstRow = FirstDirections(*Links);
  const int points = Points->Count();
  for (int i = 0; i < points; ++i) {
    tApoint point = Points->GetAt(i);
    auto found = firstRow.find(KeyOf(point));
    if (found == firstRow.end()) continue;
    point.Direction = AddressRead(point) ? found->second : "err";
    Points->SetAt(i, point);
  }
  return true;
}
