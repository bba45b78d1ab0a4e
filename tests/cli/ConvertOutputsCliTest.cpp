// What `pcmac convert` does with the places it writes to: an input is
// never written over, a device or a FIFO is written into and stays, and a
// write that cannot be finished leaves the old file.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/spreadsheet/io/XmlPackageCheck.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/RunPcmac.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using non_regular::IsKind;
using Names = std::set<std::string>;

const std::string kSamples = PCMAC_SOURCE_DIR "/samples/";
const std::string kPrlimit = "/usr/bin/prlimit";

// The samples copied into a fresh folder, and the places for the results.
class ConvertOutputs : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(kSamples + "printout.txt", printout);
    fs::copy_file(kSamples + "journal.xlsx", journal);
  }

  ProgramRun Convert(const std::string& to, const std::string& reportTo) {
    return RunPcmac(dir, {"convert", printout, journal, to, "--report", reportTo});
  }

  TempDir dir;
  std::string printout = dir.File("распечатка.txt");
  std::string journal = dir.File("журнал.xlsx");
  std::string out = dir.File("итог.xlsx");
  std::string report = dir.File("отчёт.AAG");
};

TEST_F(ConvertOutputs, AnOutputThatIsAnInputIsRefusedBeforeAnythingIsWritten) {
  fs::create_hard_link(printout, dir.File("hard.txt"));
  fs::create_symlink("журнал.xlsx", dir.File("soft.xlsx"));
  const std::string printoutBytes = ReadBytes(printout), journalBytes = ReadBytes(journal);
  const std::string samePrintout = "та же распечатка", sameJournal = "тот же журнал кроссировок";
  const struct {
    std::string to, reportTo;
    std::string output, same, role;
  } cases[] = {
      {dir.File("hard.txt"), report, dir.File("hard.txt"), samePrintout, "файла результата"},
      {dir.File("soft.xlsx"), report, dir.File("soft.xlsx"), sameJournal, "файла результата"},
      {printout, report, printout, samePrintout, "файла результата"},
      {out, dir.File("hard.txt"), dir.File("hard.txt"), samePrintout, "файла отчёта"},
      {out, dir.File("soft.xlsx"), dir.File("soft.xlsx"), sameJournal, "файла отчёта"},
  };
  const Names before = {"hard.txt", "soft.xlsx", "журнал.xlsx", "распечатка.txt"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to + " " + c.reportTo);
    const ProgramRun run = Convert(c.to, c.reportTo);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("pcmac convert: Выходной файл " + c.output + " — это " + c.same +
                                ", что и на входе: укажите другое имя " + c.role + ".\n",
                            0),
              0u)
        << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes(printout), printoutBytes);
    EXPECT_EQ(ReadBytes(journal), journalBytes);
    Names after = dir.Entries();
    after.erase(".stdout");
    after.erase(".stderr");
    EXPECT_EQ(after, before);
  }
}

TEST_F(ConvertOutputs, AReportIntoADeviceLeavesTheDeviceAndPrintsNothing) {
  non_regular::MakeNode(dir.File("null"), S_IFCHR, non_regular::kNullDevice);
  const ProgramRun run = Convert(out, dir.File("null"));
  EXPECT_EQ(run.status, 0) << run.err;
  // Its line went into the device, which cannot be read back.
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(IsKind(dir.File("null"), S_IFCHR));
  EXPECT_EQ(spreadsheet::io::FindIncompleteXmlPart(out), std::nullopt);
}

// The report's own bytes, as the file would hold them, and no line after.
TEST_F(ConvertOutputs, AReportToStandardOutputIsPrintedOnce) {
  ASSERT_EQ(Convert(out, report).status, 0);
  const ProgramRun run = Convert(out, "-");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, ReadBytes(report));
  EXPECT_FALSE(fs::exists(dir.File("-")));
}

TEST_F(ConvertOutputs, AWorkbookIntoAFifoReachesItsReader) {
  non_regular::MakeFifo(dir.File("fifo"));
  non_regular::FifoReader reader(dir.File("fifo"));
  const ProgramRun run = Convert(dir.File("fifo"), report);
  EXPECT_EQ(run.status, 0) << run.err;
  WriteBytes(dir.File("received.xlsx"), reader.Received());
  EXPECT_EQ(spreadsheet::io::FindIncompleteXmlPart(dir.File("received.xlsx")), std::nullopt);
  EXPECT_TRUE(IsKind(dir.File("fifo"), S_IFIFO));
}

TEST_F(ConvertOutputs, WhatCannotTakeTheWorkbookIsNamedWithTheCause) {
  non_regular::MakeFifo(dir.File("fifo"));
  non_regular::BoundSocket socket(dir.File("socket"));
  const struct {
    std::string to;
    std::string message;
    mode_t kind;
  } cases[] = {
      {dir.File("fifo"),
       "pcmac convert: не могу записать файл результата «" + dir.File("fifo") +
           "»: канал никто не читает. Сначала запустите программу, которая его читает.\n  (Cannot save workbook '" +
           dir.File("fifo") + "': nobody reads the FIFO)",
       S_IFIFO},
      // Refused before anything is read.
      {dir.File("socket"),
       "pcmac convert: не могу записать файл результата «" + dir.File("socket") +
           "»: это сокет, файл в него не записать. Укажите обычный файл.",
       S_IFSOCK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    const ProgramRun run = Convert(c.to, report);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(IsKind(c.to, c.kind));
    EXPECT_FALSE(fs::exists(report));
  }
}

// The file size limit is the program's own, as prlimit(1) gives it: it must
// fail the write, not end the program by signal.
TEST_F(ConvertOutputs, ASizeLimitFailsCleanlyAndKeepsTheOldWorkbook) {
  if (!fs::exists(kPrlimit)) GTEST_SKIP() << "no prlimit";
  // An ignored signal stays ignored in the program started: it must be the default here.
  ::signal(SIGXFSZ, SIG_DFL);
  WriteBytes(out, "old workbook");
  const ProgramRun run = RunProgram(dir, kPrlimit, {"--fsize=4096", PCMAC_BINARY, "convert", printout, journal, out,
                                                    "--report", report});
  EXPECT_EQ(run.status, 1) << "ended by a signal when -1";
  EXPECT_NE(run.err.find("pcmac convert: не могу записать файл результата «" + out +
                         "»: файл больше допустимого размера."),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("Cannot save workbook '" + out + "': File too large"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(out), "old workbook");
  EXPECT_EQ(dir.Entries(), (Names{".stderr", ".stdout", "журнал.xlsx", "итог.xlsx", "распечатка.txt"}));
}

}  // namespace
