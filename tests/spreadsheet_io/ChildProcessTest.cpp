// The child process that keeps FreeXL's failures away from the caller.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include "TestFiles.h"
#include "platform/spreadsheet/io/WorkbookFileError.h"
#include "platform/spreadsheet/io/CellStream.h"
#include "platform/spreadsheet/io/ChildProcess.h"
#include "platform/spreadsheet/io/ReadFailure.h"
#include "platform/spreadsheet/io/WorkbookReader.h"

namespace {

using namespace spreadsheet::io;

// Exercises runInChild, which runs one function in a child process and hands what it writes
// through a pipe to a second function in the caller. The child is made to finish, die, hang or
// send too much, and the consumer to throw; the outcome or the exception has to tell the caller.
// The last test goes through the workbook reader instead. This consumer reads nothing, for tests
// where only the child's fate matters.
const auto kIgnoreOutput = [](int) {};

TEST(ChildProcess, CellsCrossThePipeIntact) {
  std::vector<CellRecord> got;
  const ChildOutcome outcome = runInChild(
      [](int fd) {
        CellStreamWriter out(fd);
        out.sheet("Лист");
        out.cell(7, 3, 2.5);
        out.cell(8, 1, std::string("Москва"));
        out.cell(9, 2, true);
        out.end();
      },
      [&](int fd) {
        CellStreamReader in(fd, 1000);
        // Closed ends the loop and is not stored, which leaves five records: the sheet, three
        // cells and End.
        for (CellRecord r = in.next(); r.kind != CellRecord::Closed; r = in.next())
          got.push_back(r);
      },
      10, 1ull << 30);
  EXPECT_TRUE(outcome.clean) << outcome.description;
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].kind, CellRecord::Sheet);
  EXPECT_EQ(got[0].text, "Лист");
  EXPECT_EQ(got[1].row, 7u);
  EXPECT_EQ(got[1].column, 3u);
  EXPECT_EQ(got[1].value, spreadsheet::CellValue(2.5));
  EXPECT_EQ(got[2].value, spreadsheet::CellValue(std::string("Москва")));
  EXPECT_EQ(got[3].value, spreadsheet::CellValue(true));
  EXPECT_EQ(got[4].kind, CellRecord::End);
}

TEST(ChildProcess, ACrashIsReportedNotShared) {
  // SIGKILL cannot be caught, so the child gets no chance to report anything itself.
  const ChildOutcome outcome = runInChild([](int) { raise(SIGKILL); }, kIgnoreOutput, 10, 1 << 30);
  EXPECT_FALSE(outcome.clean);
  EXPECT_NE(outcome.description.find("crashed"), std::string::npos) << outcome.description;
}

TEST(ChildProcess, AHangIsCutOff) {
  // pause() returns only after a signal, so nothing but the limit of 1 second ends this child.
  const ChildOutcome outcome = runInChild([](int) { pause(); }, kIgnoreOutput, 1, 1 << 30);
  EXPECT_FALSE(outcome.clean);
  EXPECT_EQ(outcome.description, "took longer than 1 seconds");
}

TEST(ChildProcess, AFailingConsumerKillsTheChild) {
  // With 600 seconds allowed, the exception has to end the paused child long before the time limit
  // could.
  EXPECT_THROW(runInChild([](int) { pause(); },
                          [](int) { throw ReadFailure("stop"); }, 600, 1 << 30),
               ReadFailure);
}

TEST(ChildProcess, TextLongerThanTheCapIsRefused) {
  EXPECT_THROW(runInChild(
                   [](int fd) { CellStreamWriter(fd).cell(1, 1, std::string(5000, 'x')); },
                   [](int fd) { CellStreamReader(fd, 1000).next(); }, 10, 1 << 30),
               ReadFailure);
}

TEST(XlsIsolation, FreexlMemoryBugOnACraftedFileStaysInTheChild) {
  // Found by the fuzzer: FreeXL 1.0.6 reads before a stack buffer on this file.
  const std::string path = readers_test::fixture("freexl-overflow.xls");
  // Reading the file and refusing it both pass, as long as this process survives. A refusal has to
  // name the file, and an exception of another type fails the test.
  try {
    spreadsheet::readWorkbookFile(path);
  } catch (const spreadsheet::WorkbookFileError& error) {
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
  }
}

}  // namespace
