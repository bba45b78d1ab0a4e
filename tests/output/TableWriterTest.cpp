// The statistics table as WriteTable leaves it in the embedded application.
#include <gtest/gtest.h>

#include <climits>

#include "platform/automation/Error.h"
#include "tests/support/TableFixture.h"

using namespace table_test;
using automation::Read;

namespace {

// Standard and DERCO records interleaved, with a failed block, an empty
// direction and a second DERCO record last.
std::vector<tApoint> Mixed() {
  return {Record(1, 0, "Москва"), Record(2, 1, "Тверь"), Record(3, 0, ""), ErrRecord(),
          Record(4, 0, "Клин"),   Record(5, 1, "Ржев")};
}

// The text at an A1 address of a sheet (1 or 2); "<none>" when no cell is stored there.
std::string At(const TableCells& table, int sheet, const std::string& address) {
  size_t digits = address.find_first_of("0123456789");
  int column = 0;
  for (size_t i = 0; i < digits; ++i) column = column * 26 + (address[i] - 'A' + 1);
  auto found = table.sheet[sheet - 1].find({std::stoi(address.substr(digits)), column});
  return found == table.sheet[sheet - 1].end() ? "<none>" : found->second.text;
}

struct Fact {
  int sheet;
  const char* address;
  const char* text;
};

}  // namespace

TEST(ExpectedTable, EveryBoxCheckedGivesTheColumnsOfTheTable) {
  for (int s = 0; s < 2; ++s) {
    const auto columns = SheetColumns(AllBoxes(), s);
    EXPECT_EQ(columns.size(), s == 0 ? 43u : 35u);
    for (const auto& [counter, column] : columns) EXPECT_EQ(column, counter->allSelected[s]) << counter->box;
  }
}

TEST_F(TableTest, HeaderAndRowsFollowTheSelections) {
  struct Case {
    const char* name;
    ColumnSelections selected;
    std::vector<Fact> facts;
  };
  ColumnSelections allButBox2 = AllBoxes();
  allButBox2[0] = false;
  const Case cases[] = {
      {"all",
       AllBoxes(),
       {{1, "A3", "Направление"}, {1, "B3", "LTG"}, {1, "C2", "AIN"}, {1, "S2", "SD-BIT"},
        {1, "W2", "SN-BIT"}, {1, "AE2", "AIS MULT"}, {1, "AS2", "SLIP"}, {1, "AS3", "COUNTER VALUE"},
        {1, "AT3", "<none>"}, {2, "K2", "DAIS"}, {2, "O2", "DSYN"}, {2, "S2", "INC LOSS"},
        {2, "W2", "DERCO"}, {2, "AA3", "'<10'"}, {2, "AK3", "COUNTER VALUE"}, {2, "AL3", "<none>"}}},
      {"none",
       ColumnSelections{},
       {{1, "A3", "Направление"}, {1, "B3", "LTG"}, {1, "C3", "<none>"}, {1, "C2", "<none>"},
        {2, "A3", "Направление"}, {2, "B3", "LTG"}, {2, "C3", "<none>"}, {1, "C4", "<none>"},
        {1, "A4", "Москва"}, {2, "B4", "'12-2-6'"}}},
      {"only CheckBox4",
       Boxes({4}),
       {{1, "C2", "AIN"}, {1, "C3", "100-2000MS"}, {2, "C2", "AIN"}, {2, "C3", "100-2000MS"},
        {1, "D3", "<none>"}}},
      {"only SD-BIT and SN-BIT",
       Boxes({18, 19, 20, 21, 22, 23, 24, 25}),
       {{1, "C2", "SD-BIT"}, {1, "C3", "12-50MS"}, {1, "G2", "SN-BIT"}, {1, "J3", ">2000MS"},
        {2, "C2", "<none>"}, {2, "C3", "<none>"}, {2, "C4", "<none>"}, {2, "B4", "'12-2-6'"}}},
      {"CheckBox2 off, CheckBox3 on",
       allButBox2,
       {{1, "C2", "AIN"}, {1, "C3", "50-100MS"}, {2, "C2", "AIN"}, {2, "C3", "50-100MS"},
        {1, "AR3", "COUNTER VALUE"}}},
      {"ERCO, HDB3-3 and SLIP",
       Boxes({34, 35, 36, 37, 40, 41, 44}),
       {{1, "C2", "ERCO"}, {1, "C3", "'<10'"}, {1, "F3", "'>36'"}, {2, "G2", "HDB3-3"},
        {2, "H3", "MINUTES"}, {2, "I2", "SLIP"}, {2, "I3", "COUNTER VALUE"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableRun run;
    run.port.columns = c.selected;
    Start(run.excel, Mixed());
    run.excel.WriteTable();
    EXPECT_EQ(run.port.columnReads, 1);
    ExpectTable(run.excel, Mixed(), c.selected);
    const TableCells written = TableOf(run.excel);
    for (const Fact& f : c.facts) EXPECT_EQ(At(written, f.sheet, f.address), f.text) << f.sheet << " " << f.address;
    ExpectFrozenAtC4(run.excel);
    EXPECT_TRUE(Read(app, "Visible").AsBool());
  }
}

TEST_F(TableTest, EachLayoutFillsItsOwnSheetInConsecutiveRows) {
  struct Case {
    const char* name;
    std::vector<tApoint> records;
    const char* lastSheet;  // the sheet of the last cell written
  } cases[] = {
      {"interleaved", Mixed(), "Лист2"},
      {"standard only", {Record(1, 0, "A"), Record(2, 0, "B")}, "Лист1"},
      {"DERCO only", {Record(1, 1, "A"), Record(2, 7, "B")}, "Лист2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableRun run;
    Start(run.excel, c.records);
    run.excel.WriteTable();
    ExpectTable(run.excel, c.records, AllBoxes());
    EXPECT_EQ(Read(run.excel.Sheets, "Name").AsText(), c.lastSheet);
  }
  TableRun run;
  Start(run.excel, Mixed());
  run.excel.WriteTable();
  const TableCells t = TableOf(run.excel);
  const std::vector<std::string> first = {At(t, 1, "A4"), At(t, 1, "A5"), At(t, 1, "A6"), At(t, 1, "A7"), At(t, 1, "A8")};
  const std::vector<std::string> second = {At(t, 2, "A4"), At(t, 2, "A5"), At(t, 2, "A6")};
  EXPECT_EQ(first, (std::vector<std::string>{"Москва", "", "err", "Клин", "<none>"}));
  EXPECT_EQ(second, (std::vector<std::string>{"Тверь", "Ржев", "<none>"}));
}

TEST_F(TableTest, AFailedBlockShowsErrInEveryColumnOfTheFirstSheet) {
  TableRun run;
  Start(run.excel, {ErrRecord()});
  run.excel.WriteTable();
  const TableCells t = TableOf(run.excel);
  EXPECT_EQ(t.sheet[0].at({4, 1}), Written("err", false));
  for (int column = 2; column <= 45; ++column)
    EXPECT_EQ(t.sheet[0].at({4, column}), Written("err", true)) << column;
  EXPECT_FALSE(t.sheet[0].count({4, 46}));
  for (const auto& entry : t.sheet[1]) EXPECT_LT(entry.first.first, 4) << "the second sheet holds its header only";
}

TEST_F(TableTest, CounterCellsShowTheirValueAndHighlightAllButZero) {
  struct Case {
    int32_t value;
    const char* text;
    bool highlighted;
  } cases[] = {{0, "0", false},   {7, "7", true},           {-1, "err", true},
               {-5, "-5", true},  {12345, "12345", true},   {INT32_MIN, "-2147483648", true}};
  for (int layout : {0, 1}) {
    std::vector<tApoint> records;
    for (const Case& c : cases) {
      tApoint p = Record(1, layout);
      p.Ain[0] = c.value;
      p.Slip = c.value;
      records.push_back(p);
    }
    TableRun run;
    Start(run.excel, records);
    run.excel.WriteTable();
    const TableCells t = TableOf(run.excel);
    const int slipColumn = layout == 0 ? 45 : 37;
    for (size_t i = 0; i < std::size(cases); ++i) {
      const int row = 4 + static_cast<int>(i);
      EXPECT_EQ(t.sheet[layout].at({row, 3}), Written(cases[i].text, cases[i].highlighted)) << cases[i].value;
      EXPECT_EQ(t.sheet[layout].at({row, slipColumn}), Written(cases[i].text, cases[i].highlighted)) << cases[i].value;
    }
  }
}

TEST_F(TableTest, LinkAndDirectionCells) {
  struct Case {
    int32_t ltg1, ltg2, pdcLink, layout;
    const char* direction;
    const char* link;
    bool highlighted;
  } cases[] = {
      {12, 5, 3, 0, "Тверь", "12-5-3", false},  {12, 5, 3, 1, "Тверь", "'12-5-3'", false},
      {-1, 5, 3, 0, "", "err", true},           {-1, 5, 3, 1, "err", "err", true},
      {12, -1, 3, 0, "err", "12--1-3", false},  {12, 5, -1, 1, " x ", "'12-5--1'", false},
      {0, 0, 0, 0, "Ржев 2", "0-0-0", false},
  };
  for (const Case& c : cases) {
    tApoint p = Record(1, c.layout, c.direction);
    p.Ltg1 = c.ltg1;
    p.Ltg2 = c.ltg2;
    p.PdcLink = c.pdcLink;
    TableRun run;
    Start(run.excel, {p});
    run.excel.WriteTable();
    const TableCells t = TableOf(run.excel);
    EXPECT_EQ(t.sheet[c.layout].at({4, 1}), Written(c.direction, false)) << c.link;
    EXPECT_EQ(t.sheet[c.layout].at({4, 2}), Written(c.link, c.highlighted)) << c.link;
  }
}

TEST_F(TableTest, NoRecordsGiveBothHeadersAndShowTheApplication) {
  std::vector<bool> shown;
  ObserverGuard guard([&](const auto&, bool visible) { shown.push_back(visible); });
  app = automation::CreateObject("Excel.Application");
  TableRun run;
  Start(run.excel, {});
  EXPECT_FALSE(Read(app, "Visible").AsBool());
  run.excel.WriteTable();
  EXPECT_EQ(shown, std::vector<bool>{true});
  ExpectTable(run.excel, {}, AllBoxes());
  ExpectFrozenAtC4(run.excel);
}

TEST_F(TableTest, TheTableGoesToTheAddedWorkbookWhicheverIsActive) {
  TableRun run;
  Start(run.excel, Mixed());
  const automation::Value other = Read(Read(app, "WorkBooks"), "Add");
  run.excel.WriteTable();
  ExpectTable(run.excel, Mixed(), AllBoxes());
  const std::string otherName = Read(other, "Name").AsText();
  ReadModel(app, [&](const spreadsheet::AppView& view) {
    for (size_t i = 0; i < view.BookCount(); ++i) {
      if (view.GetBook(i).Name() != otherName) continue;
      for (const auto& sheet : view.GetBook(i).Sheets()) EXPECT_EQ(sheet->CellCount(), 0u);
    }
  });
}

TEST_F(TableTest, SelectionsAreReadOnceForTheWholeTable) {
  TableRun run;
  // A change in the dialog once the table has begun reaches no cell.
  run.port.onPump = [&] {
    if (run.port.columnReads > 0) run.port.columns = Boxes({2});
  };
  Start(run.excel, Mixed());
  run.excel.WriteTable();
  EXPECT_EQ(run.port.columnReads, 1);
  ExpectTable(run.excel, Mixed(), AllBoxes());
}

TEST_F(TableTest, PumpsComeWhereTheTableSays) {
  // Each number is how many cells both sheets held at one pump, counted by
  // hand: one pump to begin; one per cell written (before it is written);
  // one more before the rows; one before each record and a second for a
  // standard one; on the second sheet one before the AIS MULT (DERCO) group,
  // or after the row when none of the row's columns comes after it.
  struct Case {
    const char* name;
    ColumnSelections selected;
    std::vector<tApoint> records;
    std::vector<size_t> pumps;
  };
  const Case cases[] = {
      // Boxes 2 and 3 are AIN's first two counters and 44 is SLIP, all on
      // both sheets: the header is Направление, LTG, AIN, two AIN titles,
      // SLIP and its title, twice each, 14 cells. Each row has 2 + 3 cells;
      // on the second sheet SLIP comes after the AIS MULT pump.
      {"standard and DERCO, boxes 2, 3, 44",
       Boxes({2, 3, 44}),
       {Record(1, 0, "Москва"), Record(2, 1, "Тверь")},
       {0,                                             // begin
        0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,  // header
        14,                                            // before the rows
        14, 14, 14, 15, 16, 17, 18,                    // standard: record, standard, 5 cells
        19, 19, 20, 21, 22, 23, 23}},                  // DERCO: record, 4 cells, AIS MULT, SLIP
      // Box 5 is AIN's last counter (both sheets), box 20 is in SD-BIT (first
      // sheet only): the header is Направление and LTG twice each, AIN and
      // its title twice, SD-BIT and its title once, 10 cells. The DERCO row
      // has one counter cell, before AIS MULT: that pump ends the row.
      {"DERCO, boxes 5, 20",
       Boxes({5, 20}),
       {Record(2, 1, "Тверь")},
       {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 11, 12, 13}},
      // No box: Направление and LTG on both sheets, and a row of two cells.
      {"DERCO, no box", ColumnSelections{}, {Record(2, 1, "Тверь")}, {0, 0, 1, 2, 3, 4, 4, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableRun run;
    run.port.columns = c.selected;
    Start(run.excel, c.records);
    const spreadsheet::Sheet* sheets[2] = {};
    InAddedBook(run.excel, [&](const spreadsheet::Workbook& book) {
      sheets[0] = book.Sheets()[0].get();
      sheets[1] = book.Sheets()[1].get();
    });
    std::vector<size_t> pumps;
    run.port.onPump = [&] {
      ReadModel(app, [&](const auto&) { pumps.push_back(sheets[0]->CellCount() + sheets[1]->CellCount()); });
    };
    run.excel.WriteTable();
    EXPECT_EQ(pumps, c.pumps);
  }
}

TEST_F(TableTest, AFailedCallEndsTheTableAndLeavesTheApplicationHidden) {
  // The added workbook gets a single sheet: the first header cell of the
  // second sheet cannot be written.
  automation::WriteInt(app, "SheetsInNewWorkbook", 1);
  TableRun run;
  Start(run.excel, Mixed());
  EXPECT_THROW(run.excel.WriteTable(), automation::Error);
  EXPECT_FALSE(Read(app, "Visible").AsBool());
  InAddedBook(run.excel, [](const spreadsheet::Workbook& book) {
    ASSERT_EQ(book.Sheets().size(), 1u);
    SheetCells cells = CellsOf(book, *book.Sheets()[0]);
    EXPECT_EQ(cells, (SheetCells{{{3, 1}, Written("Направление", false)}}));
  });
}
