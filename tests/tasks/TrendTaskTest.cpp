// The trend task as the window runs it, in the application it is given:
// what it hands over, and what a run that ends early leaves behind.
#include <gtest/gtest.h>

#include "excel/Excel_Class.h"
#include "platform/automation/CallForms.h"
#include "tasks/TrendTask.h"
#include "tests/support/ScriptedPort.h"
#include "tests/support/TrendInputs.h"

using namespace trend_test;
using compare_test::RowOf;
using convert_test::WriteJournal;

namespace {

// The journal as the window's steps give it, or none; the hand-over kept.
class WindowSteps : public ConversionSteps {
 public:
  std::optional<std::string> journal;
  std::optional<TaskResult> handedOver;
  int journalAsked = 0;

  std::optional<std::string> PrintoutFile() override {
    ADD_FAILURE() << "the trend asks for no single printout";
    return std::nullopt;
  }
  std::optional<std::string> JournalFile() override {
    ++journalAsked;
    return journal;
  }
  void TableWritten(const Excel_Class&, const TaskResult& result) override { handedOver = result; }
};

class TrendTask : public TrendTest {
 protected:
  automation::Value app{automation::CreateObject("Excel.Application")};
  ScriptedPort port;
  WindowSteps steps;

  int OpenBooks() { return automation::Read(automation::Read(app, "WorkBooks"), "Count").AsInt(); }
};

}  // namespace

TEST_F(TrendTask, HandsOverTheBookItsPrintoutsJournalAndColumnsAskingTheJournalOnce) {
  WriteJournal(journal, {RowOf(A, "Север")});
  const std::vector<std::string> printouts = {Printout("1.txt", {A}), Printout("2.txt", {Moved(A, 1), B}),
                                              Printout("3.txt", {A})};
  steps.journal = journal;
  port.columns = ScriptedPort::AllColumns();
  port.columns[5] = false;
  const int before = OpenBooks();

  const std::optional<TrendCounts> counts = RunTrendTask(port, steps, printouts, app);
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->printouts, 3);
  EXPECT_EQ(counts->links, 2);
  EXPECT_EQ(counts->rose, 0);
  EXPECT_EQ(steps.journalAsked, 1);
  EXPECT_EQ(port.columnReads, 1);
  ASSERT_TRUE(steps.handedOver);
  const TaskResult& made = *steps.handedOver;
  EXPECT_TRUE(made.IsTrend());
  EXPECT_FALSE(made.IsComparison());
  EXPECT_EQ(made.printouts, printouts);
  EXPECT_EQ(made.journal, journal);
  EXPECT_EQ(made.columns, port.columns);
  // The trend's book is the one handed over, and it alone stays open.
  EXPECT_EQ(OpenBooks(), before + 1);
  EXPECT_EQ(automation::Read(automation::ReadByInt(made.book, "WorkSheets", 1), "Name").AsText(), "Тренд");
}

TEST_F(TrendTask, ARunThatEndsEarlyLeavesNoWorkbook) {
  WriteJournal(journal, {RowOf(A, "Север")});
  const std::string one = Printout("1.txt", {A});
  const int before = OpenBooks();
  // No journal given.
  EXPECT_FALSE(RunTrendTask(port, steps, {one, one}, app));
  // A printout that cannot be read, after the journal.
  steps.journal = journal;
  EXPECT_ANY_THROW(RunTrendTask(port, steps, {one, dir.File("нет.txt")}, app));
  EXPECT_FALSE(steps.handedOver);
  EXPECT_EQ(OpenBooks(), before);
}
