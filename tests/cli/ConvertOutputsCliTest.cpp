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

  ProgramRun convert(const std::string& to, const std::string& reportTo) {
    return RunPcmac(dir, {"convert", printout, journal, to, "--report", reportTo});
  }

  TempDir dir;
  std::string printout = dir.file("распечатка.txt");
  std::string journal = dir.file("журнал.xlsx");
  std::string out = dir.file("итог.xlsx");
  std::string report = dir.file("отчёт.AAG");
};

TEST_F(ConvertOutputs, AnOutputThatIsAnInputIsRefusedBeforeAnythingIsWritten) {
  fs::create_hard_link(printout, dir.file("hard.txt"));
  fs::create_symlink("журнал.xlsx", dir.file("soft.xlsx"));
  const std::string printoutBytes = ReadBytes(printout), journalBytes = ReadBytes(journal);
  const std::string samePrintout = "та же распечатка", sameJournal = "тот же журнал кроссировок";
  const struct {
    std::string to, reportTo;
    std::string output, same, role;
  } cases[] = {
      {dir.file("hard.txt"), report, dir.file("hard.txt"), samePrintout, "файла результата"},
      {dir.file("soft.xlsx"), report, dir.file("soft.xlsx"), sameJournal, "файла результата"},
      {printout, report, printout, samePrintout, "файла результата"},
      {out, dir.file("hard.txt"), dir.file("hard.txt"), samePrintout, "файла отчёта"},
      {out, dir.file("soft.xlsx"), dir.file("soft.xlsx"), sameJournal, "файла отчёта"},
  };
  const Names before = {"hard.txt", "soft.xlsx", "журнал.xlsx", "распечатка.txt"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to + " " + c.reportTo);
    const ProgramRun run = convert(c.to, c.reportTo);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("pcmac convert: Выходной файл " + c.output + " — это " + c.same +
                                ", что и на входе: укажите другое имя " + c.role + ".\n",
                            0),
              0u)
        << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes(printout), printoutBytes);
    EXPECT_EQ(ReadBytes(journal), journalBytes);
    Names after = dir.entries();
    after.erase(".stdout");
    after.erase(".stderr");
    EXPECT_EQ(after, before);
  }
}

TEST_F(ConvertOutputs, AReportIntoADeviceLeavesTheDeviceAndPrintsNothing) {
  non_regular::MakeNode(dir.file("null"), S_IFCHR, non_regular::kNullDevice);
  const ProgramRun run = convert(out, dir.file("null"));
  EXPECT_EQ(run.status, 0) << run.err;
  // Its line went into the device, which cannot be read back.
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(IsKind(dir.file("null"), S_IFCHR));
  EXPECT_EQ(spreadsheet::io::findIncompleteXmlPart(out), std::nullopt);
}

// The report's own bytes, as the file would hold them, and no line after.
TEST_F(ConvertOutputs, AReportToStandardOutputIsPrintedOnce) {
  ASSERT_EQ(convert(out, report).status, 0);
  const ProgramRun run = convert(out, "-");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, ReadBytes(report));
  EXPECT_FALSE(fs::exists(dir.file("-")));
}

TEST_F(ConvertOutputs, AWorkbookIntoAFifoReachesItsReader) {
  non_regular::MakeFifo(dir.file("fifo"));
  non_regular::FifoReader reader(dir.file("fifo"));
  const ProgramRun run = convert(dir.file("fifo"), report);
  EXPECT_EQ(run.status, 0) << run.err;
  WriteBytes(dir.file("received.xlsx"), reader.received());
  EXPECT_EQ(spreadsheet::io::findIncompleteXmlPart(dir.file("received.xlsx")), std::nullopt);
  EXPECT_TRUE(IsKind(dir.file("fifo"), S_IFIFO));
}

TEST_F(ConvertOutputs, WhatCannotTakeTheWorkbookIsNamedWithTheCause) {
  non_regular::MakeFifo(dir.file("fifo"));
  non_regular::BoundSocket socket(dir.file("socket"));
  const struct {
    std::string to;
    std::string message;
    mode_t kind;
  } cases[] = {
      {dir.file("fifo"),
       "pcmac convert: не могу записать файл результата «" + dir.file("fifo") +
           "»: канал никто не читает. Сначала запустите программу, которая его читает.\n  (Cannot save workbook '" +
           dir.file("fifo") + "': nobody reads the FIFO)",
       S_IFIFO},
      // Refused before anything is read.
      {dir.file("socket"),
       "pcmac convert: не могу записать файл результата «" + dir.file("socket") +
           "»: это сокет, файл в него не записать. Укажите обычный файл.",
       S_IFSOCK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    const ProgramRun run = convert(c.to, report);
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
  EXPECT_EQ(dir.entries(), (Names{".stderr", ".stdout", "журнал.xlsx", "итог.xlsx", "распечатка.txt"}));
}

}  // namespace
