// Reading journals of every format, and matching printout records to them.
#include <gtest/gtest.h>

#include "excel/Excel_Class.h"
#include "model/IntText.h"
#include "platform/automation/Apartment.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Error.h"
#include "tests/support/ScriptedPort.h"

using namespace automation;

namespace {

// The same small set of journals in several formats, some of them with the same rows.
const std::string kJournals = std::string(PCMAC_FIXTURES) + "/journal/";

// A plain copy of one journal row. The defaulted comparison lets whole lists be compared in one
// expectation.
struct Row {
  int ltg1, ltg2, pdc;
  std::string direction;
  bool operator==(const Row&) const = default;
};

// Reads the links by index in the order they are stored, without taking them off, so the list can
// still be used afterwards.
std::vector<Row> RowsOf(sTeck<Small_tApoint>& links) {
  std::vector<Row> rows;
  for (int i = 0; i < links.Count(); ++i) {
    Small_tApoint l = links.GetAt(i);
    rows.push_back({l.Ltg1, l.Ltg2, l.PdcLink, l.Direction});
  }
  return rows;
}

// A printout record with the given key. The 17 is a marker in one counter, by which a test can see
// that matching leaves the other fields alone.
tApoint Point(int ltg1, int ltg2, int pdc, int layout = 0) {
  tApoint p;
  p.Layout = layout;
  p.Ltg1 = ltg1;
  p.Ltg2 = ltg2;
  p.PdcLink = pdc;
  p.Ain[2] = 17;
  return p;
}

// The connection takes the port in its initialiser, so the port must be declared before it. Each
// test starts with the application running and a workbook added.
class Journal : public ::testing::Test {
 protected:
  ApartmentScope apartment;
  ScriptedPort port;
  Excel_Class excel{port};
  void SetUp() override { excel.StartExcel(); }
};

}  // namespace

TEST_F(Journal, ReadsTheRowsFromRowThreeToTheFirstEmptyCell) {
  std::vector<Row> gap;
  // Row i holds the key 1, i, 2i, so row 3 gives 1, 3, 6. A row that is skipped or read twice
  // therefore shows up in the comparison.
  for (int i = 3; i <= 10; ++i) gap.push_back({1, i, i * 2, "Направление " + std::to_string(i)});
  const std::vector<Row> twoRows = {{5, 12, 3, "Москва-Центр"}, {7, 1, 30, "Тверь АМТС"}};
  struct Case {
    const char* file;
    std::vector<Row> rows;
  } cases[] = {
      {"two_rows.xlsx", twoRows},
      {"two_rows.xls", twoRows},
      {"gap.xlsx", gap},
      {"gap.ods", gap},
      {"empty.xlsx", {}},
      {"duplicates.xlsx", {{1, 2, 3, "A"}, {4, 5, 6, ""}, {1, 2, 3, "B"}, {9, 9, 9, "12"}, {-1, -1, -1, "Ошибочная"}}},
  };
  for (const Case& c : cases) {
    ScriptedPort casePort;
    Excel_Class reader(casePort);
    reader.StartExcel();
    ASSERT_TRUE(reader.ReadJournal(kJournals + c.file)) << c.file;
    EXPECT_EQ(RowsOf(*reader.Links), c.rows) << c.file;
    EXPECT_TRUE(casePort.boxes.empty()) << c.file;
    reader.CloseWorkbooks();
  }
}

TEST_F(Journal, ABadNumberStopsTheReadWithTheConversionError) {
  try {
    excel.ReadJournal(kJournals + "bad_cell.xlsx");
    // Reached when no exception came; without it a read that wrongly succeeds could pass this
    // block.
    FAIL() << "no error";
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "'7,5' is not a valid integer value");
  }
  // The row before the bad one stays in the list, so after this exception the links are a partial
  // journal.
  EXPECT_EQ(RowsOf(*excel.Links), (std::vector<Row>{{1, 2, 3, "Первая"}}));
  // Boxes stay as they were; the note is for the command line.
  EXPECT_TRUE(port.boxes.empty());
  EXPECT_EQ(port.notes, (std::vector<std::string>{"журнал кроссировок " + kJournals +
                                                  "bad_cell.xlsx, ячейка B4: второй номер LTG должен быть целым числом"}));
}

TEST_F(Journal, AJournalThatCannotBeOpenedIsReportedAndNothingIsRead) {
  // Data in the active workbook must not be taken for the journal.
  Value sheet = ReadByInt(excel.Book, "WorkSheets", 1);
  // Fills row 3 with a valid link, 1, 2, 3 and direction "4". A read that went on after the failed
  // opening would find it and the count would be 1.
  for (int column = 1; column <= 4; ++column)
    WriteText(ReadByInts(sheet, "Cells", 3, column), "Value", std::to_string(column));
  EXPECT_FALSE(excel.MatchJournal(kJournals + "missing.xlsx"));
  EXPECT_EQ(port.boxes, (std::vector<ShownBox>{{"Не могу открыть файл", "", BoxIcon::None}}));
  EXPECT_EQ(excel.Links->Count(), 0);
  EXPECT_THROW(excel.CloseWorkbooks(), Error);
}

// The record 1, 2, 3 gets "A" although a later row says "B", and gets it in either layout, since
// the layout is not part of the key. The key 8, 8, 8 has no row and stays empty. The failed record
// ends as "err" although the journal has a row for -1, -1, -1.
TEST_F(Journal, MatchingGivesEachRecordTheDirectionOfTheFirstRowWithItsKey) {
  tApoint failed;
  failed.InitErr();
  const tApoint points[] = {Point(1, 2, 3), Point(4, 5, 6, 1), Point(8, 8, 8), failed,
                            Point(9, 9, 9), Point(1, 2, 3, 1)};
  for (const tApoint& p : points) excel.Points->Push(p);
  ASSERT_TRUE(excel.MatchJournal(kJournals + "duplicates.xlsx"));
  const char* expected[] = {"A", "", "", "err", "12", "A"};
  ASSERT_EQ(excel.Points->Count(), 6);
  for (int i = 0; i < 6; ++i) {
    tApoint p = excel.Points->GetAt(i);
    EXPECT_EQ(p.Direction, expected[i]) << i;
    EXPECT_EQ(p.Layout, points[i].Layout) << "other fields pass through";
    EXPECT_EQ(p.Ain[2], points[i].Ain[2]);
  }
  // All five rows count, including the duplicate and the one that matched no record.
  EXPECT_EQ(excel.Links->Count(), 5) << "the journal rows stay for the report";
}

// An empty journal is not a failure: matching still returns true, and the record keeps its empty
// direction.
TEST_F(Journal, MatchingAnEmptyJournalChangesNothing) {
  excel.Points->Push(Point(1, 2, 3));
  ASSERT_TRUE(excel.MatchJournal(kJournals + "empty.xlsx"));
  EXPECT_EQ(excel.Points->GetAt(0).Direction, "");
}
