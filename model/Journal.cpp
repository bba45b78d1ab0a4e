// Reading the cross-connection journal and giving the printout's records
// their direction names.
#include <cstdint>
#include <unordered_map>

#include "excel/Excel_Class.h"
#include "model/IntText.h"
#include "platform/automation/CallForms.h"

using namespace automation;

namespace {

std::string cellText(const Value& sheet, int row, int column) {
  return Read(ReadByInts(sheet, "Cells", row, column), "Value").toText();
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
  for (int row = 3; row < end; ++row) {
    Small_tApoint link;
    // Each number is converted as soon as it is read: a bad cell stops the
    // read before the cells to its right are fetched.
    link.Ltg1 = StrToInt(cellText(sheet, row, 1));
    link.Ltg2 = StrToInt(cellText(sheet, row, 2));
    link.PdcLink = StrToInt(cellText(sheet, row, 3));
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
