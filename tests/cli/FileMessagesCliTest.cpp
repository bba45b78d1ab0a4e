// The command line's Russian lines for a file that cannot be read or
// written: the file, its role, the cause and what to do; and the files
// given in the wrong order.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/CliFolder.h"
#include "tests/support/ConvertInputs.h"
#include "tests/support/OwnMounts.h"
#include "tests/support/RunPcmac.h"
#include "tests/support/TempDir.h"
#include "tests/support/TableFixture.h"

using namespace convert_test;

namespace {

namespace fs = std::filesystem;

// Checks the Russian messages the program prints when a file is missing, in the wrong place,
// wrongly named or not writable, for convert, commands, missing and compare. SetUp makes a
// two-record printout, a journal with the same two links and a folder, so that a test can spoil
// one thing and get no unrelated warning. An input or output that cannot be used gives status 1, a
// result name without .xlsx status 2. The last two tests need root rights or mounts of their own
// and skip themselves where these cannot be had.
class FileMessagesCli : public CliFolder {
 protected:
  std::string journal = dir.File("журнал.xlsx");

  void SetUp() override {
    const tApoint a = table_test::Record(1, 0), b = table_test::Record(2, 0);
    WriteBytes(printout, PrintoutText({a, b}));
    WriteJournal(journal, {{a.Ltg1, a.Ltg2, a.PdcLink, "А"}, {b.Ltg1, b.Ltg2, b.PdcLink, "Б"}});
    // The folder's name ends in .xlsx so that, given as the result, it gets past the check of the
    // name and reaches the message about folders.
    fs::create_directory(dir.File("папка.xlsx"));
  }
};

TEST_F(FileMessagesCli, NameTheFileItsRoleTheCauseAndWhatToDo) {
  const std::string gone = dir.File("нет.xlsx"), noFolder = dir.File("нет папки");
  const std::string folder = dir.File("папка.xlsx");
  // Files that cannot be opened and files that cannot be written have their own wording, and the
  // reminder of the file order comes with a missing input, not with a folder. The last two cases
  // swap existing files: there the program has to recognise a printout standing where the journal
  // belongs.
  struct Case {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{"convert", printout, gone, dir.File("o.xlsx")},
       "pcmac convert: Не могу открыть файл — журнал кроссировок «" + gone +
           "»: файла нет. Проверьте имя файла и путь к нему. Порядок файлов: РАСПЕЧАТКА ЖУРНАЛ ИТОГ.xlsx."},
      {{"convert", gone, journal, dir.File("o.xlsx")},
       "pcmac convert: Не могу открыть файл — распечатку «" + gone +
           "»: файла нет. Проверьте имя файла и путь к нему. Порядок файлов: РАСПЕЧАТКА ЖУРНАЛ ИТОГ.xlsx."},
      {{"convert", folder, journal, dir.File("o.xlsx")},
       "pcmac convert: Не могу открыть файл — распечатку «" + folder +
           "»: это папка, а не файл. Укажите имя файла в этой папке."},
      {{"convert", printout, journal, noFolder + "/o.xlsx"},
       "pcmac convert: не могу записать файл результата «" + noFolder + "/o.xlsx»: папки «" + noFolder +
           "» нет. Создайте папку или укажите другую."},
      {{"convert", printout, journal, folder},
       "pcmac convert: не могу записать файл результата «" + folder +
           "»: это папка, а не файл. Укажите имя файла в этой папке."},
      {{"convert", printout, journal, dir.File("o.xlsx"), "--report", noFolder + "/r.AAG"},
       "pcmac convert: не могу записать файл отчёта «" + noFolder + "/r.AAG»: папки «" + noFolder +
           "» нет. Создайте папку или укажите другую."},
      {{"commands", journal, noFolder + "/cmds.txt"},
       "pcmac commands: не могу записать командный файл «" + noFolder + "/cmds.txt»: папки «" + noFolder +
           "» нет. Создайте папку или укажите другую."},
      {{"commands", gone, dir.File("cmds.txt")},
       "pcmac commands: Не могу открыть файл — журнал кроссировок «" + gone +
           "»: файла нет. Проверьте имя файла и путь к нему. Порядок файлов: ЖУРНАЛ ФАЙЛ."},
      {{"missing", printout, gone},
       "pcmac missing: Не могу открыть файл — журнал кроссировок «" + gone +
           "»: файла нет. Проверьте имя файла и путь к нему. Порядок файлов: РАСПЕЧАТКА ЖУРНАЛ."},
      {{"compare", gone, printout, journal, dir.File("o.xlsx")},
       "pcmac compare: Не могу открыть файл — старую распечатку «" + gone +
           "»: файла нет. Проверьте имя файла и путь к нему. Порядок файлов: СТАРАЯ НОВАЯ ЖУРНАЛ ИТОГ.xlsx."},
      {{"convert", journal, printout, dir.File("o.xlsx")},
       "pcmac convert: журнал кроссировок «" + printout +
           "»: похоже, это распечатка, а не журнал: порядок — РАСПЕЧАТКА ЖУРНАЛ ИТОГ.xlsx."},
      {{"missing", journal, printout},
       "pcmac missing: журнал кроссировок «" + printout +
           "»: похоже, это распечатка, а не журнал: порядок — РАСПЕЧАТКА ЖУРНАЛ ИТОГ.xlsx (у missing: РАСПЕЧАТКА "
           "ЖУРНАЛ)."},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunPcmac(dir, c.args);
    EXPECT_EQ(run.status, 1) << c.line;
    EXPECT_EQ(run.err, c.line + "\n");
    EXPECT_EQ(run.out, "");
    // The cases share one folder, so a leftover would show at once. The case with a bad report
    // folder also depends on this: its result path is good, yet no workbook may be saved.
    EXPECT_FALSE(fs::exists(dir.File("o.xlsx")));
    EXPECT_FALSE(fs::exists(dir.File("cmds.txt")));
  }
}

// The journal stands in both places. Unlike a printout given as the journal, which ends with
// status 1, this only warns and the conversion finishes with status 0.
TEST_F(FileMessagesCli, AJournalGivenAsThePrintoutGetsTheOrderInItsWarning) {
  const ProgramRun run = RunPcmac(dir, {"convert", journal, journal, dir.File("o.xlsx")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "pcmac convert: предупреждение: В файле " + journal +
                         " нет ни одного блока тракта из распечатки счетчиков. Если это журнал кроссировок, файлы "
                         "перепутаны: сначала распечатка, затем журнал.\n");
}

TEST_F(FileMessagesCli, AWorkbookResultMustBeNamedXlsx) {
  for (const std::string name : {"o7.xls", "o7", "o7.xlsx.txt"}) {
    const std::string out = dir.File(name);
    const ProgramRun run = RunPcmac(dir, {"convert", printout, journal, out});
    EXPECT_EQ(run.status, 2) << name;
    EXPECT_NE(run.err.find("pcmac convert: ИТОГ «" + out + "» должен оканчиваться на .xlsx"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(out));
    // No step here creates the second printout, and still status 2 is expected: the result's name
    // must be checked before the inputs are opened.
    const ProgramRun compared = RunPcmac(dir, {"compare", printout, printout + "2", journal, out});
    EXPECT_EQ(compared.status, 2) << name;
    EXPECT_NE(compared.err.find("должен оканчиваться на .xlsx"), std::string::npos) << compared.err;
  }
  // The ending is matched without regard to case.
  const ProgramRun upper = RunPcmac(dir, {"convert", printout, journal, dir.File("O7.XLSX")});
  EXPECT_EQ(upper.status, 0) << upper.err;
}

// Root may write anywhere: the folder that may not be written is tried as nobody.
TEST_F(FileMessagesCli, AFolderThatMayNotBeWrittenIsNamed) {
  // Supplementary groups are dropped too, since root's could still grant access. The -- ends
  // setpriv's options, so --version and the rest go to pcmac.
  const std::vector<std::string> asNobody = {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"};
  if (geteuid() != 0 || !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "needs root and setpriv";
  // This call replaces the folder's mode: other users may list and enter it but not write. Without
  // entry the inputs could not be read and the run would fail earlier with another message. The
  // two calls after it add one bit and keep the rest.
  fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec |
                                  fs::perms::group_read | fs::perms::group_exec);
  fs::permissions(printout, fs::perms::others_read, fs::perm_options::add);
  fs::permissions(journal, fs::perms::others_read, fs::perm_options::add);
  auto asOther = [&](std::vector<std::string> args) {
    std::vector<std::string> all = asNobody;
    all.push_back(PCMAC_BINARY);
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(dir, "/usr/bin/setpriv", all);
  };
  // A trial run, since the binary may lie in a folder that the user nobody cannot enter, and such
  // a failure would say nothing about the message.
  if (asOther({"--version"}).status != 0) GTEST_SKIP() << "nobody may not run pcmac here";
  const std::string out = dir.File("o.xlsx");
  const ProgramRun run = asOther({"convert", printout, journal, out});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "pcmac convert: не могу записать файл результата «" + out +
                         "»: нет прав доступа. Укажите папку, в которую вам можно писать, или попросите права на "
                         "запись.\n");
}

// A full disk and a read-only file system, on RAM disks of the test's own.
TEST_F(FileMessagesCli, AFullDiskAndAReadOnlyFileSystemAreNamed) {
  const std::string small = dir.File("small"), readOnly = dir.File("ro");
  fs::create_directory(small);
  fs::create_directory(readOnly);
  // The lambda hands both messages back as one string and the checks follow outside it. An empty
  // optional skips the test; a mount that fails inside returns its own text, which fails the
  // checks and is printed.
  const std::optional<std::string> seen = own_mounts::RunWithOwnMounts([&]() -> std::string {
    // The filler takes 15872 of the 16384 bytes, so it fits itself while the workbook does not.
    if (!own_mounts::MountSmallDisk(small, 16 * 1024)) return "no small disk";
    // Room for a few hundred bytes only.
    WriteBytes(small + "/filler", std::string(15 * 1024 + 512, 'f'));
    // Read-only from the start, as nothing needs to be put there; its folder had to be made
    // before, as the mount point.
    if (::mount("tmpfs", readOnly.c_str(), "tmpfs", MS_RDONLY, "size=16k") != 0) return "no read-only disk";
    const ProgramRun full = RunPcmac(dir, {"convert", printout, journal, small + "/o.xlsx"});
    const ProgramRun locked = RunPcmac(dir, {"commands", journal, readOnly + "/cmds.txt"});
    return full.err + "|" + locked.err;
  });
  if (!seen) GTEST_SKIP() << "no mounts of its own for a child here";
  EXPECT_NE(seen->find("pcmac convert: не могу записать файл результата «" + small +
                       "/o.xlsx»: на диске нет места. Освободите место или сохраните на другой диск.\n"),
            std::string::npos)
      << *seen;
  EXPECT_NE(seen->find("pcmac commands: не могу записать командный файл «" + readOnly +
                       "/cmds.txt»: файловая система только для чтения. Сохраните в другое место.\n"),
            std::string::npos)
      << *seen;
}

}  // namespace
