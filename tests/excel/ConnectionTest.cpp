// The connection object's own operations against the embedded application.
#include <gtest/gtest.h>

#include "excel/Excel_Class.h"
#include "platform/automation/Apartment.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Error.h"
#include "platform/automation/Registry.h"
#include "platform/spreadsheet/Application.h"
#include "tests/support/Engine.h"
#include "tests/support/ScriptedPort.h"

using namespace automation;

namespace {

// The journals used below lie in its "journal" folder.
const std::string kFixtures = PCMAC_FIXTURES;

// The apartment is declared first, so it is entered before the other members are made and left
// after they are gone. The port collects the message boxes for the tests to compare.
class Connection : public ::testing::Test {
 protected:
  ApartmentScope apartment;
  ScriptedPort port;
};

}  // namespace

// The sheet setting is 3 while the first workbook is added and 2 afterwards. That is why the
// connection's own workbook has three sheets and the next one added has two.
TEST_F(Connection, StartsAHiddenApplicationAndAddsAWorkbook) {
  Excel_Class excel(port);
  excel.StartExcel();
  ASSERT_TRUE(excel.App.IsObject());
  EXPECT_TRUE(port.boxes.empty());
  EXPECT_FALSE(Read(excel.App, "Visible").AsBool());
  EXPECT_EQ(Read(excel.Sheets, "Count").AsInt(), 3) << "the count set at start, not the 2 written after";
  EXPECT_EQ(Read(excel.App, "SheetsInNewWorkbook").AsInt(), 2);
  Value next = Read(Read(excel.App, "WorkBooks"), "Add");
  EXPECT_EQ(Read(Read(next, "WorkSheets"), "Count").AsInt(), 2);
}

// The application already holds one workbook when the connection starts. Starting must find that
// same object and add a second workbook to it, hence the count of 2 and the name with a 2.
TEST_F(Connection, AttachesToARunningApplication) {
  Value running{CreateObject("Excel.Application")};
  Read(Read(running, "WorkBooks"), "Add");
  Excel_Class excel(port);
  excel.StartExcel();
  EXPECT_EQ(excel.App.AsObject(), running.AsObject());
  EXPECT_EQ(Read(Read(running, "WorkBooks"), "Count").AsInt(), 2);
  EXPECT_EQ(Read(excel.Book, "Name").AsText(), "Книга2");
}

TEST_F(Connection, WithoutTheApplicationBothBoxesAreShownInTurn) {
  // Registering a null factory makes the application unavailable and returns the former one. The
  // registration outlives this test, so it has to be put back for the tests that follow.
  Factory installed = RegisterProgId("Excel.Application", nullptr);
  {
    Excel_Class excel(port);
    excel.StartExcel();
    EXPECT_TRUE(excel.App.IsEmpty());
    EXPECT_FALSE(excel.ReadJournal(kFixtures + "/journal/two_rows.xlsx"));
    // With no application there is nothing to close, and this shows as an exception and not as
    // another box.
    EXPECT_THROW(excel.CloseWorkbooks(), Error);
  }
  RegisterProgId("Excel.Application", installed);
  const std::vector<ShownBox> expected = {
      {"Невозможно открыть Microsoft Excel! Возможно этого приложения на компьютере не установлено.",
       "Ошибка", BoxIcon::Error},
      {"Ошибка открытия книги Microsoft Excel!", "Ошибка", BoxIcon::Error},
      {"Не могу открыть файл", "", BoxIcon::None},
  };
  EXPECT_EQ(port.boxes, expected);
}

// The cell "C4" stands for row 4 and column 3, which is how the model reports the panes.
TEST_F(Connection, FreezeHeaderFreezesBothSheetsOfTheAddedWorkbook) {
  Excel_Class excel(port);
  excel.StartExcel();
  // Another workbook made active meanwhile must not receive the panes.
  Value other = Read(Read(excel.App, "WorkBooks"), "Add");
  excel.FreezeHeader("C4");
  // Right after the start this member answers to Count as a collection; after freezing it answers
  // with the name of the second sheet.
  EXPECT_EQ(Read(excel.Sheets, "Name").AsText(), "Лист2");
  ReadModel(excel.App, [](const spreadsheet::AppView& view) {
    // Workbooks are numbered from 0 in the order they were added: 0 is the connection's own, 1 the
    // one added here. Sheets are numbered the same way, so an active sheet of 1 is the second.
    const auto& sheets = view.GetBook(0).Sheets();
    EXPECT_EQ(sheets[0]->FrozenAt(), (spreadsheet::CellRef{4, 3}));
    EXPECT_EQ(sheets[1]->FrozenAt(), (spreadsheet::CellRef{4, 3}));
    EXPECT_FALSE(sheets[2]->FrozenAt());
    EXPECT_EQ(view.GetBook(0).ActiveSheet(), 1u);
    for (const auto& sheet : view.GetBook(1).Sheets()) EXPECT_FALSE(sheet->FrozenAt());
  });
}

TEST_F(Connection, FreezeHeaderWithoutASecondSheetStopsQuietly) {
  Value running{CreateObject("Excel.Application")};
  // Set on the running application before the connection attaches, so the workbook added at the
  // start has a single sheet. The first sheet is still frozen, and the lack of a second raises no
  // box.
  WriteInt(running, "SheetsInNewWorkbook", 1);
  Excel_Class excel(port);
  excel.StartExcel();
  excel.FreezeHeader("C4");
  EXPECT_TRUE(port.boxes.empty());
  EXPECT_EQ(Read(excel.Sheets, "Name").AsText(), "Лист1");
  ReadModel(excel.App, [](const spreadsheet::AppView& view) {
    EXPECT_EQ(view.GetBook(0).Sheets()[0]->FrozenAt(), (spreadsheet::CellRef{4, 3}));
  });
}

// The result is the number of the first empty row and not a count of links. Two links fill rows 3
// and 4 and give 5, eight links fill rows 3 to 10 and give 11, and a journal without links gives
// 3.
TEST_F(Connection, UsedRowCountStopsAtTheFirstEmptyCellFromRowThree) {
  struct Case {
    const char* file;
    int rows;
  } cases[] = {{"empty.xlsx", 3}, {"two_rows.xlsx", 5}, {"gap.xlsx", 11}, {"gap.ods", 11}};
  for (const Case& c : cases) {
    Excel_Class excel(port);
    excel.StartExcel();
    ASSERT_TRUE(excel.OpenWorkbook(kFixtures + "/journal/" + c.file)) << c.file;
    EXPECT_EQ(excel.UsedRowCount(), c.rows) << c.file;
    // The destructor does not close workbooks, so each round closes its own before the next
    // begins.
    excel.CloseWorkbooks();
  }
}

// The variable holds the application beyond the life of the connection, so the workbooks can be
// counted afterwards: the one added at the start and the journal.
TEST_F(Connection, DestructionLeavesTheWorkbooksOpen) {
  Value running{CreateObject("Excel.Application")};
  {
    Excel_Class excel(port);
    excel.StartExcel();
    excel.ReadJournal(kFixtures + "/journal/two_rows.xlsx");
  }
  EXPECT_EQ(Read(Read(running, "WorkBooks"), "Count").AsInt(), 2);
}
