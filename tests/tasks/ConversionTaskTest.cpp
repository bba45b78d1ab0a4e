// The conversion task in process: its steps, their order, and how it ends.
#include <gtest/gtest.h>

#include <filesystem>

#include "tasks/ConversionTask.h"
#include "excel/Excel_Class.h"
#include "model/PrintoutParser.h"
#include "platform/automation/Apartment.h"
#include "platform/spreadsheet/Application.h"
#include "tests/support/ConvertInputs.h"
#include "tests/support/Engine.h"
#include "tests/support/TempDir.h"
#include "tests/support/TableFixture.h"

using namespace convert_test;
using automation::Read;
using automation::ReadByInt;
using automation::ReadByInts;

namespace {

namespace fs = std::filesystem;

// Records the boxes; answers the selections.
class BoxPort : public UserPort {
 public:
  std::vector<std::string> boxes;
  // Only the text is kept, so the tests that use this port do not check a box's title or icon.
  void ShowMessage(const std::string& text, const std::string&, BoxIcon) override { boxes.push_back(text); }
  std::optional<std::string> ChooseCommandFile() override { return std::nullopt; }
  ColumnSelections ReadColumnSelections() override { return table_test::AllBoxes(); }
  // Does nothing here, but the task calls it while it writes the table, which gives a derived port
  // the chance to stop the run in the middle.
  void ProcessMessages() override {}
};

// Answers the prompts as told and notes what happened, in order.
class ScriptedSteps : public ConversionSteps {
 public:
  // Left unset, each answers its prompt with no file, which ends the run.
  std::optional<std::string> printout, journal;
  std::vector<std::string> log;
  // Runs inside TableWritten, so a test can look at the state between the finished table and the
  // report.
  std::function<void(const Excel_Class&)> atTableWritten;
  std::optional<TaskResult> result;

  std::optional<std::string> PrintoutFile() override {
    // Noted before the answer is given, so that a prompt answered with no file still appears in
    // the log.
    log.push_back("printout?");
    return printout;
  }
  std::optional<std::string> JournalFile() override {
    log.push_back("journal?");
    return journal;
  }
  void PrintoutRead(const Excel_Class& excel) override {
    // The count of records goes into the entry: the two that SetUp writes give "read 2".
    log.push_back("read " + std::to_string(excel.Points->Count()));
  }
  void TableWritten(const Excel_Class& excel, const TaskResult& made) override {
    log.push_back("table");
    result = made;
    // The check is needed because calling an empty std::function throws std::bad_function_call.
    if (atTableWritten) atTableWritten(excel);
  }
};

// `apartment` is declared before `app`, so the application's handle is released while the
// apartment still exists.
class ConversionTask : public ::testing::Test {
 protected:
  automation::ApartmentScope apartment;
  // Kept alive across the run, so that what the run leaves can be seen.
  automation::Value app{automation::CreateObject("Excel.Application")};
  TempDir dir;
  std::string printout = dir.File("printout.txt");
  std::string journal = dir.File("journal.xlsx");
  std::string report = dir.File("report.AAG");
  BoxPort port;
  ScriptedSteps steps;

  void SetUp() override {
    // Two records stand against three journal rows, so the two inputs cannot be mistaken for each
    // other by their counts.
    WriteBytes(printout, PrintoutText({table_test::Record(1, 0), table_test::Record(2, 1)}));
    WriteJournal(journal, {{11, 1, 3, "Тверь"}, {50, 1, 1, "Ржев"}, {51, 1, 1, "Клин"}});
    steps.printout = printout;
    steps.journal = journal;
  }

  // Counts in the application that the fixture holds, so it still works after the run has let go
  // of its own connection.
  int OpenBooks() { return Read(Read(app, "WorkBooks"), "Count").AsInt(); }
};

}  // namespace

TEST_F(ConversionTask, RunsTheStepsInTheWorkersOrder) {
  steps.atTableWritten = [&](const Excel_Class& excel) {
    // The table is complete and shown, the journal closed, the report not yet written.
    EXPECT_TRUE(Read(app, "Visible").AsBool());
    EXPECT_EQ(OpenBooks(), 1);
    EXPECT_EQ(Read(ReadByInts(ReadByInt(excel.Book, "WorkSheets", 2), "Cells", 4, 2), "Value").AsText(),
              "'12-2-6'");
    EXPECT_FALSE(fs::exists(report));
  };
  EXPECT_TRUE(RunConversionTask(port, steps, report));
  // The "table" entry also proves that the hook above ran; had it not been called, its checks
  // would have passed unnoticed.
  EXPECT_EQ(steps.log, (std::vector<std::string>{"printout?", "read 2", "journal?", "table"}));
  // Compared byte by byte and written as escapes, because the report is not UTF-8: in UTF-8 no
  // space could follow \xC2.
  EXPECT_EQ(ReadBytes(report), "\xC2 \xEA\xEE\xEC\xE0\xED\xE4\xED\xE8\xEA\xE5 \xED\xE5 \xF5\xE2\xE0\xF2\xE0\xE5\xF2 1"
                               "  \xEA\xEE\xEB\xEB-\xE2\xE0 \xE7\xE0\xEF\xE8\xF1\xE5\xE9\r\n");
  EXPECT_TRUE(port.boxes.empty());
  // The connection is gone; the workbook with the table stays open.
  EXPECT_EQ(OpenBooks(), 1);
  // Sheet 1 has its first row of data in row 4, so A4 holds the direction of the journal's first
  // link.
  const automation::Value sheet = ReadByInt(Read(app, "ActiveWorkbook"), "WorkSheets", 1);
  EXPECT_EQ(Read(ReadByInts(sheet, "Cells", 4, 1), "Value").AsText(), "Тверь");
  EXPECT_EQ(Read(Read(app, "ActiveWindow"), "FreezePanes").AsBool(), true);
}

// A prompt without an answer is an ordinary end: the task returns false and throws nothing. The
// log shows how far each run came; without a printout the journal is not even asked for.
TEST_F(ConversionTask, AFileNotGivenEndsTheRunWithoutTableOrReport) {
  struct Case {
    bool printoutGiven;
    std::vector<std::string> log;
  } cases[] = {
      {false, {"printout?"}},
      {true, {"printout?", "read 2", "journal?"}},
  };
  for (const Case& c : cases) {
    // Fresh steps for each case keep the logs apart. The journal stays unset in both, so the
    // second case stops one prompt later.
    ScriptedSteps cancelled;
    if (c.printoutGiven) cancelled.printout = printout;
    EXPECT_FALSE(RunConversionTask(port, cancelled, report));
    EXPECT_EQ(cancelled.log, c.log);
    EXPECT_FALSE(Read(app, "Visible").AsBool());
    EXPECT_FALSE(fs::exists(report));
    // Checked in each pass because both cases share one application, and a book left by the first
    // would be counted in the second.
    EXPECT_EQ(OpenBooks(), 0) << "the workbook the run added is left behind";
  }
}

TEST_F(ConversionTask, AJournalThatCannotBeOpenedEndsTheTaskAfterItsBox) {
  // The name is given but no such file exists, so the printout is read first and the failure comes
  // only when the journal is opened. By then the run has a workbook of its own to close, hence the
  // count of 0 below.
  steps.journal = dir.File("missing.xlsx");
  EXPECT_THROW(RunConversionTask(port, steps, report), TaskEnded);
  EXPECT_EQ(port.boxes, std::vector<std::string>{"Не могу открыть файл"});
  EXPECT_EQ(steps.log, (std::vector<std::string>{"printout?", "read 2", "journal?"}));
  EXPECT_FALSE(Read(app, "Visible").AsBool());
  EXPECT_FALSE(fs::exists(report));
  EXPECT_EQ(OpenBooks(), 0);
}

TEST_F(ConversionTask, AJournalThatFailsAfterOpeningIsNotLeftOpen) {
  // It opens as a workbook, then fails as a journal: a link's number is text.
  steps.journal = dir.File("journal.csv");
  // A title line, a line of headings, then the links. The first link is good and the second has a
  // word for its number, so reading fails partway, with the journal already open.
  WriteBytes(*steps.journal, "Журнал\nLTG1,LTG2,PDC,Направление\n11,1,3,Тверь\nодиннадцать,1,1,Ржев\n");
  EXPECT_THROW(RunConversionTask(port, steps, report), std::exception);
  EXPECT_EQ(OpenBooks(), 0);
  EXPECT_FALSE(fs::exists(report));
}

TEST_F(ConversionTask, AnUnreadablePrintoutFailsBeforeTheJournalIsAsked) {
  steps.printout = dir.File("missing.txt");
  try {
    RunConversionTask(port, steps, report);
    FAIL() << "no failure";
  } catch (const PrintoutError& e) {
    // The message must name the file; the rest of its wording is left free.
    EXPECT_NE(std::string(e.what()).find(*steps.printout), std::string::npos) << e.what();
  }
  EXPECT_EQ(steps.log, std::vector<std::string>{"printout?"});
  EXPECT_FALSE(fs::exists(report));
  EXPECT_EQ(OpenBooks(), 0);
}

// Stands outside the fixture because the fixture's `app` member would keep the application alive
// and hide a task that fails to leave it running.
TEST(ConversionTaskAlone, TheShownTableOutlivesTheTask) {
  // Nothing here holds the application: only its being shown keeps it.
  automation::ApartmentScope apartment;
  TempDir dir;
  WriteBytes(dir.File("printout.txt"), PrintoutText({table_test::Record(1, 0)}));
  WriteJournal(dir.File("journal.xlsx"), {{11, 1, 3, "Тверь"}});
  BoxPort port;
  GivenFiles steps(dir.File("printout.txt"), dir.File("journal.xlsx"));
  ASSERT_TRUE(RunConversionTask(port, steps, dir.File("report.AAG")));

  // GetActiveObject throws when no application is running, so this line is itself the check that
  // the shown one survived.
  const automation::Value found{automation::GetActiveObject("Excel.Application")};
  EXPECT_TRUE(Read(found, "Visible").AsBool());
  const automation::Value sheet = ReadByInt(Read(found, "ActiveWorkbook"), "WorkSheets", 1);
  EXPECT_EQ(Read(ReadByInts(sheet, "Cells", 4, 1), "Value").AsText(), "Тверь");
  EXPECT_FALSE(Read(Read(found, "ActiveWorkbook"), "Saved").AsBool()) << "shown, not saved";
}

TEST(ConversionTaskAlone, AStopInTheMiddleOfTheTableReleasesTheConnectionAndWritesNothing) {
  automation::ApartmentScope apartment;
  TempDir dir;
  WriteBytes(dir.File("printout.txt"), PrintoutText({table_test::Record(1, 0), table_test::Record(2, 1)}));
  WriteJournal(dir.File("journal.xlsx"), {{11, 1, 3, "Тверь"}});
  std::vector<bool> notices;
  // Collects the visibility notices of the whole run; an empty list at the end means that the
  // application was not shown even for a moment.
  ObserverGuard guard([&](const auto&, bool visible) { notices.push_back(visible); });

  // Stops at the 100th pump, which comes while the rows are written.
  struct StoppingPort : BoxPort {
    // Weak, so that the port itself does not keep the application alive; with a strong pointer the
    // expired() check below could not succeed.
    std::weak_ptr<automation::Object> app;
    int pumps = 0;
    size_t cellsAtStop = 0;
    void ProcessMessages() override {
      // Calls 1 to 99 return at once; the 100th counts the cells and throws.
      if (++pumps < 100) return;
      // The strong pointer from lock() lives only until this statement ends, so nothing here holds
      // the application when the exception is thrown. The cells of all sheets in the active book
      // are added up.
      ReadModel(automation::Value(app.lock()), [&](const spreadsheet::AppView& view) {
        for (const auto& sheet : view.ActiveBook()->Sheets()) cellsAtStop += sheet->CellCount();
      });
      throw StopRequested();
    }
  } port;
  struct Steps : GivenFiles {
    using GivenFiles::GivenFiles;
    // Set after construction, because the inherited constructors take only the two files. It must
    // be set before the run, since PrintoutRead dereferences it.
    StoppingPort* port = nullptr;
    // This step comes before the table is written, so the port knows the application well before
    // the 100th call.
    void PrintoutRead(const Excel_Class& excel) override { port->app = excel.App.AsObject(); }
  } steps(dir.File("printout.txt"), dir.File("journal.xlsx"));
  steps.port = &port;

  EXPECT_THROW(RunConversionTask(port, steps, dir.File("report.AAG")), StopRequested);
  // Guards the number 100 itself: if the task came to call ProcessMessages more often, the stop
  // could fall too early and the test would no longer show a half-written table.
  EXPECT_GT(port.cellsAtStop, 50u) << "stopped in the header, not in the rows";
  EXPECT_TRUE(port.app.expired()) << "the connection still holds the application";
  EXPECT_TRUE(notices.empty()) << "the application was shown";
  // Nothing else holds the application in this test, so once the task has let go there must be
  // none left to find.
  EXPECT_THROW(automation::GetActiveObject("Excel.Application"), automation::Error);
  EXPECT_FALSE(fs::exists(dir.File("report.AAG")));
}

// What the task hands over is the table's own: its workbook, the two files,
// and the one copy of the columns its writer read.
TEST_F(ConversionTask, HandsOverTheBookItsFilesAndTheColumnsTheWriterRead) {
  struct CountingPort : BoxPort {
    // The braces start with every column off; the test then switches on just two.
    ColumnSelections columns{};
    int reads = 0;
    ColumnSelections ReadColumnSelections() override {
      ++reads;
      return columns;
    }
  } counting;
  // One column at the start and one far along, so that a selection shifted or cut short on its way
  // to the result would not compare equal.
  counting.columns[0] = counting.columns[42] = true;
  ASSERT_TRUE(RunConversionTask(counting, steps, report));
  ASSERT_TRUE(steps.result.has_value());
  // A second read could return other columns than those the table was written with, so one read
  // has to serve both the writer and the result.
  EXPECT_EQ(counting.reads, 1);
  EXPECT_EQ(steps.result->columns, counting.columns);
  EXPECT_EQ(steps.result->printout, printout);
  EXPECT_EQ(steps.result->journal, journal);
  EXPECT_FALSE(steps.result->IsComparison());
  const auto engine = std::static_pointer_cast<spreadsheet::Application>(steps.result->app.AsObject());
  // Compares the objects themselves: the result must refer to the very application that the
  // fixture holds, not to another one like it.
  EXPECT_EQ(engine, app.AsObject());
  // C3 lies in the row of titles, just above the data that starts in row 4; reading it through the
  // result's book shows that the handle leads to the finished table.
  EXPECT_EQ(Read(ReadByInts(ReadByInt(steps.result->book, "WorkSheets", 1), "Cells", 3, 3), "Value").AsText(),
            "12-50MS");
}
