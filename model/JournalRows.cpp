#include "model/JournalRows.h"

#include <cstdint>

#include "model/IntText.h"
#include "platform/automation/CallForms.h"

using namespace automation;

namespace {

std::string CellText(const Value& sheet, int row, int column) {
  return Read(ReadByInts(sheet, "Cells", row, column), "Value").ToText();
}

// One of a row's three numbers. The conversion's own error stops the read;
// the command line also learns which cell and what it should hold.
int32_t JournalNumber(const Value& sheet, int row, int column, const JournalCellNote& note) {
  static const char* const kMeaning[] = {"первый номер LTG", "второй номер LTG", "номер PDC"};
  const std::string text = CellText(sheet, row, column);
  try {
    return StrToInt(text);
  } catch (const ConvertError&) {
    note(std::string(1, char('A' + column - 1)) + std::to_string(row), kMeaning[column - 1]);
    throw;
  }
}

}  // namespace

void ReadJournalRows(const Value& sheet, int end, const JournalCellNote& note, sTeck<Small_tApoint>& links) {
  for (int row = 3; row < end; ++row) {
    Small_tApoint link;
    link.Ltg1 = JournalNumber(sheet, row, 1, note);
    link.Ltg2 = JournalNumber(sheet, row, 2, note);
    link.PdcLink = JournalNumber(sheet, row, 3, note);
    link.Direction = CellText(sheet, row, 4);
    links.Push(link);
  }
}
