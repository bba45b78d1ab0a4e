// Reading the cross-connection journal and giving the printout's records
// their direction names.
#include <cstdint>
#include <unordered_map>

#include "excel/Excel_Class.h"
#include "model/IntText.h"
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

struct LinkKey {
  int32_t ltg1, ltg2, pdcLink;
  bool operator==(const LinkKey&) const = default;
};

struct LinkKeyHash {
  size_t operator()(const LinkKey& k) const {
    uint64_t h = uint32_t(k.ltg1);
    h = h * 0x9E3779B97F4A7C15ull ^ uint32_t(k.ltg2);
    h = h * 0x9E3779B97F4A7C15ull ^ uint32_t(k.pdcLink);
    return size_t(h ^ (h >> 29));
  }
};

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
  // One index over the journal; the row nearest the top wins a shared key.
  std::unordered_map<LinkKey, std::string, LinkKeyHash> firstRow;
  const int links = Links->Count();
  firstRow.reserve(links);
  for (int i = 0; i < links; ++i) {
    const Small_tApoint link = Links->GetAt(i);
    firstRow.emplace(LinkKey{link.Ltg1, link.Ltg2, link.PdcLink}, link.Direction);
  }
  const int points = Points->Count();
  for (int i = 0; i < points; ++i) {
    tApoint point = Points->GetAt(i);
    auto found = firstRow.find(LinkKey{point.Ltg1, point.Ltg2, point.PdcLink});
    if (found == firstRow.end()) continue;
    point.Direction = point.Ltg1 == -1 ? "err" : found->second;
    Points->SetAt(i, point);
  }
  return true;
}
