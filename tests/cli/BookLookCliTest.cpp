// How the books open in any spreadsheet program: ours (the comparison, the
// trend and its chart sheet) with each column fitted to its title and
// values, at most about 40 characters, and an AutoFilter on the title row;
// the statistics table as its steps write it, with neither.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/TrendInputs.h"

using namespace trend_test;
using compare_test::RowOf;
using convert_test::WriteJournal;

namespace {

// A direction far longer than a column may be.
const std::string kLongDirection =
    "Центральная междугородная станция, направление на северо-западный узел связи, кольцо 2";

class BookLookCli : public TrendTest {};

struct Look {
  std::string book;        // "convert", "compare" or "trend"
  std::string sheet;
  std::string autoFilter;  // "-" for none
  std::string widths;      // the widths of columns A, B and the last one, or "-" for none set
};

// Width of `column` in the dump's list, or "" when it has none.
std::string WidthOf(const std::string& widths, const std::string& column) {
  std::istringstream words(widths);
  for (std::string word; words >> word;)
    if (word.rfind(column + "=", 0) == 0) return word.substr(column.size() + 1);
  return "";
}

}  // namespace

TEST_F(BookLookCli, OurBooksAreFittedAndFilteredTheStatisticsTableStaysAsSpecified) {
  WriteJournal(journal, {RowOf(compare_test::A, kLongDirection), RowOf(compare_test::B, "Юг"),
                         RowOf(compare_test::D, "Восток")});
  const std::string older = Printout("1.txt", {compare_test::A, compare_test::B, compare_test::C});
  const std::string newer = Printout("2.txt", {compare_test::Moved(compare_test::A, 3), compare_test::B,
                                               compare_test::D});
  const std::string stats = dir.File("stats.xlsx"), changes = dir.File("changes.xlsx");
  ASSERT_EQ(RunPcmac(dir, {"convert", newer, journal, stats}).status, 0);
  ASSERT_EQ(RunPcmac(dir, {"compare", older, newer, journal, changes}).status, 0);
  ASSERT_EQ(Trend({older, newer}).status, 0);
  const std::map<std::string, testing_xlsx::Dump> books = {
      {"convert", testing_xlsx::DumpXlsx(stats)},
      {"compare", testing_xlsx::DumpXlsx(changes)},
      {"trend", testing_xlsx::DumpXlsx(out)}};

  // A column is 3 characters wider than its widest text ("Направление" is 11), at most 40.
  const Look looks[] = {
      {"convert", "Лист1", "-", "-"},
      {"convert", "Лист2", "-", "-"},
      {"compare", "Лист1", "A3:AS5", "A=40 B=9 AS=16"},   // 11-1-3, "COUNTER VALUE"
      {"compare", "Лист2", "A3:AK4", "A=14 B=12 AK=16"},  // "Направление" over "Восток", '14-4-12'
      {"compare", "Пропали", "A1:B2", "A=14 B=9"},        // 13-3-9 is gone
      {"trend", "Тренд", "A1:E5", "A=40 B=10 E=7"},        // 14-4-12, "Рост"
      {"trend", "График", "A1:D2", "A=9 B=40 D=8"},        // 11-1-3 rose; "2.txt"
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(look.book + " " + look.sheet);
    const testing_xlsx::DumpedSheet& sheet = books.at(look.book).GetSheet(look.sheet);
    EXPECT_EQ(sheet.autoFilter, look.autoFilter);
    if (look.widths == "-") {
      EXPECT_EQ(sheet.widths, "-");
      continue;
    }
    std::istringstream expected(look.widths);
    for (std::string word; expected >> word;) {
      const std::string column = word.substr(0, word.find('='));
      EXPECT_EQ(WidthOf(sheet.widths, column), word.substr(column.size() + 1)) << column << " in " << sheet.widths;
    }
  }
}
