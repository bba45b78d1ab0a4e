// The command-file task end to end, on real journal files.
#include <gtest/gtest.h>

#include "tasks/CommandFileTask.h"
#include "excel/Excel_Class.h"
#include "model/IntText.h"
#include "platform/automation/Apartment.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "platform/files/AtomicFile.h"
#include "tests/support/ScriptedPort.h"
#include "tests/support/TempDir.h"

using namespace automation;

namespace {

const std::string kJournals = std::string(PCMAC_FIXTURES) + "/journal/";

// The display lines go in as they are, so each must bring its own "\r\n". With "" the result is
// the file of a journal that gave no rows: the blank lines before and after stay, with nothing
// between them.
std::string Frame(const std::string& displayLines) {
  return "<CMDFILE;\r\n<SETCFOPT:ACKCFS=ALL;\r\n"
         "<ACTOUTDIV:FILE=PT.PCMAC,MODE=OVWR,ACKCF=ALL,VSN=VSN001;\r\n"
         "\r\n\r\n\r\n\r\n" +
         displayLines +
         "\r\n\r\n\r\n\r\n"
         "<DECOUTDIV;\r\n<RESETCFOPT;\r\n<ENDFILE;\r\n";
}

// The order of the members matters: `out` is built from `dir`, and `apartment`, declared first, is
// destroyed last, after the port and the folder.
class CommandFile : public ::testing::Test {
 protected:
  ApartmentScope apartment;
  ScriptedPort port;
  TempDir dir;
  std::string out = dir.File("commands.txt");
  // By default the port answers with `out`; a test that needs a cancelled or a bad destination
  // replaces it before the run.
  void SetUp() override { port.destination = out; }
};

}  // namespace

// The cases hold the output to the journal's own order: a repeated row is written twice, and -1 is
// printed like any other number, which gives "LTG=-1--1".
TEST_F(CommandFile, WritesTheFrameAndOneDisplayLinePerRow) {
  struct Case {
    const char* journal;
    std::string expected;
  } cases[] = {
      {"empty.xlsx", Frame("")},
      {"two_rows.xlsx", Frame("<DISPPCMAC:LTG=5-12,PDCLNK=3;\r\n<DISPPCMAC:LTG=7-1,PDCLNK=30;\r\n")},
      {"two_rows.xls", Frame("<DISPPCMAC:LTG=5-12,PDCLNK=3;\r\n<DISPPCMAC:LTG=7-1,PDCLNK=30;\r\n")},
      {"duplicates.xlsx", Frame("<DISPPCMAC:LTG=1-2,PDCLNK=3;\r\n<DISPPCMAC:LTG=4-5,PDCLNK=6;\r\n"
                                "<DISPPCMAC:LTG=1-2,PDCLNK=3;\r\n<DISPPCMAC:LTG=9-9,PDCLNK=9;\r\n"
                                "<DISPPCMAC:LTG=-1--1,PDCLNK=-1;\r\n")},
  };
  // All cases write to the same path, so a longer output left from the case before would show in
  // the comparison. The boxes add up over the loop too, which lets the one check after it cover
  // all four runs.
  for (const Case& c : cases) {
    RunCommandFileTask(port, kJournals + c.journal);
    EXPECT_EQ(ReadBytes(out), c.expected) << c.journal;
  }
  // Only empty.xlsx has a row with data below the empty cell that ends it,
  // and it is told after the file is saved.
  EXPECT_EQ(port.boxes, (std::vector<ShownBox>{{"В журнале кроссировок " + kJournals +
                                                    "empty.xlsx пуста ячейка A3: журнал прочитан до строки 3, "
                                                    "строк с данными ниже неё не прочитано: 1. Заполните "
                                                    "ячейку A3 или удалите пустую строку.",
                                                "", BoxIcon::None}}));
}

TEST_F(CommandFile, AGapInTheJournalEndsTheRows) {
  RunCommandFileTask(port, kJournals + "gap.ods");
  std::string lines;
  // For i = 3 the line ends in "LTG=1-3,PDCLNK=6;", for i = 10 in "LTG=1-10,PDCLNK=20;", eight
  // lines in all. A row read from beyond the gap would add a line and fail the comparison.
  for (int i = 3; i <= 10; ++i) lines += "<DISPPCMAC:LTG=1-" + std::to_string(i) + ",PDCLNK=" + std::to_string(i * 2) + ";\r\n";
  EXPECT_EQ(ReadBytes(out), Frame(lines));
}

TEST_F(CommandFile, CancellingTheSaveWritesNothingButClosesTheJournal) {
  port.destination.reset();
  // Held through the run so that its workbooks can still be counted afterwards; a count of 0 means
  // that the journal did not stay open here.
  Value running{CreateObject("Excel.Application")};
  RunCommandFileTask(port, kJournals + "two_rows.xlsx");
  EXPECT_EQ(port.destinationAsked, 1);
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(Read(Read(running, "WorkBooks"), "Count").AsInt(), 0);
}

TEST_F(CommandFile, ABadCellStopsTheTaskBeforeTheSaveDialog) {
  // The old contents are there to show that a failed run neither empties nor replaces a file
  // already at the destination.
  WriteBytes(out, "old");
  EXPECT_THROW(RunCommandFileTask(port, kJournals + "bad_cell.xlsx"), ConvertError);
  EXPECT_EQ(port.destinationAsked, 0);
  EXPECT_EQ(ReadBytes(out), "old");
}

TEST_F(CommandFile, AJournalThatCannotBeOpenedEndsTheTaskAfterItsBox) {
  Value running{CreateObject("Excel.Application")};
  // With one workbook open beforehand the final count tells both mistakes apart: 0 would mean that
  // the cleanup closed the user's book, 2 that the run left one of its own.
  Value other = Read(Read(running, "WorkBooks"), "Add");
  EXPECT_THROW(RunCommandFileTask(port, kJournals + "missing.xlsx"), TaskEnded);
  EXPECT_EQ(port.boxes, (std::vector<ShownBox>{{"Не могу открыть файл", "", BoxIcon::None}}));
  EXPECT_EQ(port.destinationAsked, 0);
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(Read(Read(running, "WorkBooks"), "Count").AsInt(), 1) << "the user's workbook stays";
}

TEST_F(CommandFile, AnotherWorkbookOpenInTheApplicationSurvivesTheTask) {
  Value running{CreateObject("Excel.Application")};
  Value unsaved = Read(Read(running, "WorkBooks"), "Add");
  // The mark goes into A4 of the first sheet. Reading it back after the run shows that the book is
  // the same one with its contents kept, not just that some book is open.
  WriteText(ReadByInts(ReadByInt(unsaved, "WorkSheets", 1), "Cells", 4, 1), "Value", "итог прошлого запуска");
  RunCommandFileTask(port, kJournals + "two_rows.xlsx");
  ASSERT_EQ(Read(Read(running, "WorkBooks"), "Count").AsInt(), 1);
  Value left = ReadByInt(running, "WorkBooks", 1);
  EXPECT_EQ(Read(left, "Name").AsText(), "Книга1");
  EXPECT_EQ(Read(ReadByInts(ReadByInt(left, "WorkSheets", 1), "Cells", 4, 1), "Value").ToText(),
            "итог прошлого запуска");
  EXPECT_FALSE(ReadBytes(out).empty());
}

TEST_F(CommandFile, ADestinationThatCannotBeCreatedFailsWithItsName) {
  const std::string bad = dir.File("no-such-folder/commands.txt");
  port.destination = bad;
  // Caught by hand because the whole message is compared, path and system error text included.
  // Without an exception FAIL() reports it; one of another type leaves the test body and fails it
  // as well.
  try {
    RunCommandFileTask(port, kJournals + "two_rows.xlsx");
    FAIL() << "no error";
  } catch (const files::FileError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file " + bad + ": No such file or directory");
  }
}
