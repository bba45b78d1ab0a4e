// `pcmac commands` as a user runs it.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/NonRegularFiles.h"
#include "tests/support/RunPcmac.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using non_regular::IsKind;

// Small journals made for single cases, among them one with a cell that is not a number.
const std::string kJournals = std::string(PCMAC_FIXTURES) + "/journal/";
// A journal of many rows: its command file is a few kilobytes.
const std::string kLargeJournal = PCMAC_SOURCE_DIR "/samples/journal.xlsx";

}  // namespace

// A journal of two rows must give two adjacent commands in row order, each ended by CR LF. The
// search looks for them anywhere in the file, so text around them is allowed.
TEST(CommandsCli, WritesTheCommandFile) {
  TempDir dir;
  const std::string out = dir.file("команды.txt");
  ProgramRun run = RunPcmac(dir, {"commands", kJournals + "two_rows.xlsx", out});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(ReadBytes(out).find("<DISPPCMAC:LTG=5-12,PDCLNK=3;\r\n<DISPPCMAC:LTG=7-1,PDCLNK=30;\r\n"),
            std::string::npos);
}

// Covers a journal that opens but holds a bad cell, and one that does not exist. Each is tried
// with an output that is not there yet, which must not be created, and with an existing one, which
// must keep its contents.
TEST(CommandsCli, FailuresLeaveTheOutputAloneAndSayWhy) {
  struct Case {
    std::string journal;
    const char* message;
  } cases[] = {
      {kJournals + "bad_cell.xlsx", "'7,5' is not a valid integer value"},
      {kJournals + "missing.xlsx", "Не могу открыть файл"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string fresh = dir.file("fresh.txt"), kept = dir.file("kept.txt");
    WriteBytes(kept, "old contents");
    for (const std::string& out : {fresh, kept}) {
      ProgramRun run = RunPcmac(dir, {"commands", c.journal, out});
      EXPECT_NE(run.status, 0);
      EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_EQ(ReadBytes(kept), "old contents");
  }
}

// Help and version succeed on the standard output, while a missing argument or an unknown command
// ends with status 2. That status tells a wrong call from a successful one in scripts.
TEST(CommandsCli, UsageAndHelp) {
  TempDir dir;
  ProgramRun help = RunPcmac(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("pcmac commands"), std::string::npos);
  EXPECT_NE(help.out.find("pcmac convert"), std::string::npos);
  EXPECT_EQ(RunPcmac(dir, {"commands", "only-one-argument"}).status, 2);
  EXPECT_EQ(RunPcmac(dir, {"frobnicate"}).status, 2);
  ProgramRun version = RunPcmac(dir, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("pcmac ", 0), 0u);
}

TEST(DesktopStart, WithoutAGraphicalSessionPcmacSaysWhatWorksInstead) {
  TempDir dir;
  // This list is the whole environment of the program, so no DISPLAY or other variable of the
  // session running the tests reaches it. Without that, the outcome would depend on where the
  // tests run.
  const std::vector<std::string> bare = {"PATH=/usr/bin:/bin", "HOME=" + dir.path().string()};
  const ProgramRun run = RunProgram(dir, PCMAC_BINARY, {}, &bare);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("графический сеанс"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("pcmac convert"), std::string::npos) << run.err;
}

// The output is the journal itself, a hard link to it or a symbolic link to it. All three must be
// refused with the path quoted as the user gave it.
TEST(CommandsCli, AnOutputThatIsTheJournalIsRefused) {
  TempDir dir;
  const std::string journal = dir.file("журнал.xlsx");
  fs::copy_file(kLargeJournal, journal);
  fs::create_hard_link(journal, dir.file("hard.xlsx"));
  // The target is relative, so it is looked up in the folder of the link and not in the current
  // one.
  fs::create_symlink("журнал.xlsx", dir.file("soft.xlsx"));
  const std::string bytes = ReadBytes(journal);
  for (const std::string& out : {journal, dir.file("hard.xlsx"), dir.file("soft.xlsx")}) {
    SCOPED_TRACE(out);
    const ProgramRun run = RunPcmac(dir, {"commands", journal, out});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("pcmac commands: Выходной файл " + out +
                                " — это тот же журнал кроссировок, что и на входе: укажите другое имя "
                                "командного файла.\n",
                            0),
              0u)
        << run.err;
    EXPECT_EQ(ReadBytes(journal), bytes);
    // Checking the journal's bytes would not be enough here: replacing the link with a new file
    // would leave the journal as it was.
    EXPECT_TRUE(IsKind(dir.file("soft.xlsx"), S_IFLNK));
  }
}
