// `pcmac commands` as a user runs it.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "tests/support/NonRegularFiles.h"
#include "tests/support/RunPcmac.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using non_regular::IsKind;

// Ends in a slash, so a fixture's file name can be appended directly.
const std::string kJournals = std::string(PCMAC_FIXTURES) + "/journal/";
// A journal of many rows: its command file is a few kilobytes.
const std::string kLargeJournal = PCMAC_SOURCE_DIR "/samples/journal.xlsx";

// The command file of journal, as written to a regular file.
std::string CommandFileOf(const std::string& journal) {
  // Runs in a folder of its own, so callers that list their own folder afterwards see no extra
  // file from here. The bytes are read into the result before this folder goes.
  TempDir dir;
  const ProgramRun run = RunPcmac(dir, {"commands", journal, dir.File("команды.txt")});
  // Throws because a gtest ASSERT cannot be used in a function that returns a value; gtest reports
  // the exception as a failure of the calling test.
  if (run.status != 0) throw std::runtime_error(run.err);
  return ReadBytes(dir.File("команды.txt"));
}

}  // namespace

// Pins the journal's row order and the CRLF after each command. The search is for a substring, so
// text before or after the two commands would not fail the test.
TEST(CommandsCli, WritesTheCommandFile) {
  TempDir dir;
  const std::string out = dir.File("команды.txt");
  ProgramRun run = RunPcmac(dir, {"commands", kJournals + "two_rows.xlsx", out});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(ReadBytes(out).find("<DISPPCMAC:LTG=5-12,PDCLNK=3;\r\n<DISPPCMAC:LTG=7-1,PDCLNK=30;\r\n"),
            std::string::npos);
}

TEST(CommandsCli, FailuresLeaveTheOutputAloneAndSayWhy) {
  struct Case {
    std::string journal;
    const char* message;
  } cases[] = {
      {kJournals + "bad_cell.xlsx", "'7,5' is not a valid integer value"},
      {kJournals + "missing.xlsx", "Не могу открыть файл"},
  };
  // A fresh folder per case, so that fresh.txt cannot exist because of the case before.
  for (const Case& c : cases) {
    TempDir dir;
    const std::string fresh = dir.File("fresh.txt"), kept = dir.File("kept.txt");
    WriteBytes(kept, "old contents");
    // The same failure is tried with no output file and over an existing one: the first must not
    // appear, the second must keep its bytes.
    for (const std::string& out : {fresh, kept}) {
      ProgramRun run = RunPcmac(dir, {"commands", c.journal, out});
      EXPECT_NE(run.status, 0);
      EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_EQ(ReadBytes(kept), "old contents");
  }
}

TEST(CommandsCli, UsageAndHelp) {
  TempDir dir;
  ProgramRun help = RunPcmac(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("pcmac commands"), std::string::npos);
  EXPECT_NE(help.out.find("pcmac convert"), std::string::npos);
  // Status 2 marks a wrong command line; a run that starts properly and then fails ends with 1, as
  // the FIFO and size limit tests expect.
  EXPECT_EQ(RunPcmac(dir, {"commands", "only-one-argument"}).status, 2);
  EXPECT_EQ(RunPcmac(dir, {"frobnicate"}).status, 2);
  ProgramRun version = RunPcmac(dir, {"--version"});
  EXPECT_EQ(version.status, 0);
  // rfind with position 0 matches only at the start, so this asks that the output begins with the
  // program's name.
  EXPECT_EQ(version.out.rfind("pcmac ", 0), 0u);
}

TEST(DesktopStart, WithoutAGraphicalSessionPcmacSaysWhatWorksInstead) {
  TempDir dir;
  // Only PATH and HOME are handed over, so the list names no display for a window to open on.
  const std::vector<std::string> bare = {"PATH=/usr/bin:/bin", "HOME=" + dir.Path().string()};
  const ProgramRun run = RunProgram(dir, PCMAC_BINARY, {}, &bare);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("графический сеанс"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("pcmac convert"), std::string::npos) << run.err;
}

TEST(CommandsCli, ADashWritesTheCommandFileToStandardOutput) {
  TempDir dir;
  const ProgramRun run = RunPcmac(dir, {"commands", kLargeJournal, "-"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, CommandFileOf(kLargeJournal));
  // A relative name, looked up in the test's own working directory: the dash must not be taken for
  // a file name there.
  EXPECT_FALSE(fs::exists("-"));
}

TEST(CommandsCli, AnOutputThatIsTheJournalIsRefused) {
  TempDir dir;
  const std::string journal = dir.File("журнал.xlsx");
  fs::copy_file(kLargeJournal, journal);
  fs::create_hard_link(journal, dir.File("hard.xlsx"));
  // The link's target is relative and resolves against the link's own folder, so it leads to the
  // copied journal.
  fs::create_symlink("журнал.xlsx", dir.File("soft.xlsx"));
  const std::string bytes = ReadBytes(journal);
  // One file under three names: the same path, a hard link and a symbolic link. Comparing path
  // strings would catch only the first.
  for (const std::string& out : {journal, dir.File("hard.xlsx"), dir.File("soft.xlsx")}) {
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
    // Reading the journal's bytes would not show that the link itself had been replaced by a
    // regular file, so its kind is checked apart.
    EXPECT_TRUE(IsKind(dir.File("soft.xlsx"), S_IFLNK));
  }
}

TEST(CommandsCli, FifosAndDevicesAreWrittenIntoNeverReplaced) {
  TempDir dir;
  const std::string expected = CommandFileOf(kLargeJournal);
  non_regular::MakeFifo(dir.File("fifo"));
  non_regular::MakeNode(dir.File("null"), S_IFCHR, non_regular::kNullDevice);
  {
    // The reader lives only in this block. It has to be there before the program opens the FIFO,
    // and gone before the later run that expects nobody to read.
    non_regular::FifoReader reader(dir.File("fifo"));
    const ProgramRun run = RunPcmac(dir, {"commands", kLargeJournal, dir.File("fifo")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(reader.Received(), expected);
  }
  const ProgramRun intoNull = RunPcmac(dir, {"commands", kLargeJournal, dir.File("null")});
  EXPECT_EQ(intoNull.status, 0) << intoNull.err;
  // Opening a FIFO for writing normally blocks until a reader comes. The short limit turns such a
  // wait into a failed check instead of a stuck test.
  const ProgramRun unread = RunPcmac(dir, {"commands", kLargeJournal, dir.File("fifo")}, std::chrono::seconds(30));
  EXPECT_FALSE(unread.timedOut);
  EXPECT_EQ(unread.status, 1);
  EXPECT_NE(unread.err.find("Cannot create file " + dir.File("fifo") + ": nobody reads the FIFO"), std::string::npos)
      << unread.err;
  EXPECT_TRUE(IsKind(dir.File("fifo"), S_IFIFO));
  EXPECT_TRUE(IsKind(dir.File("null"), S_IFCHR));
  // The exact list also shows that no temporary file stays beside the outputs; .stdout and .stderr
  // hold the captured output of the runs.
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{".stderr", ".stdout", "fifo", "null"}));
}

// As prlimit(1) gives it: the write fails, the program is not ended by signal.
TEST(CommandsCli, ASizeLimitFailsCleanlyAndKeepsTheOldFile) {
  if (!fs::exists("/usr/bin/prlimit")) GTEST_SKIP() << "no prlimit";
  // An ignored signal stays ignored in the program started: it must be the default here.
  ::signal(SIGXFSZ, SIG_DFL);
  TempDir dir;
  const std::string out = dir.File("команды.txt");
  WriteBytes(out, "old commands");
  // The full command file has to exceed the 1024 bytes allowed below, or the write would succeed
  // and the test would prove nothing.
  ASSERT_GT(CommandFileOf(kLargeJournal).size(), 1024u);
  // prlimit sets the limit and then becomes the program it is given, so the status is that of
  // pcmac. The default action of SIGXFSZ would end it by signal, which shows here as -1.
  const ProgramRun run =
      RunProgram(dir, "/usr/bin/prlimit", {"--fsize=1024", PCMAC_BINARY, "commands", kLargeJournal, out});
  EXPECT_EQ(run.status, 1) << "ended by a signal when -1";
  EXPECT_NE(run.err.find("Cannot create file " + out + ": File too large"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(out), "old commands");
  // A partly written temporary file would appear as an extra entry.
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{".stderr", ".stdout", "команды.txt"}));
}
