// What `pcmac convert` does with the places it writes to: an input is
// never written over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/RunPcmac.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

// The tests work on copies of these files, never on the files themselves.
const std::string kSamples = PCMAC_SOURCE_DIR "/samples/";

// The samples copied into a fresh folder, and the places for the results.
class ConvertOutputs : public ::testing::Test {
 protected:
  // Runs after the members below are initialised, so the file names are ready. The two result
  // files are not created here.
  void SetUp() override {
    fs::copy_file(kSamples + "printout.txt", printout);
    fs::copy_file(kSamples + "journal.xlsx", journal);
  }

  ProgramRun convert(const std::string& to, const std::string& reportTo) {
    return RunPcmac(dir, {"convert", printout, journal, to, "--report", reportTo});
  }

  // Declared before the names because their initialisers call it. Members are initialised in the
  // order they are declared.
  TempDir dir;
  std::string printout = dir.file("распечатка.txt");
  std::string journal = dir.file("журнал.xlsx");
  std::string out = dir.file("итог.xlsx");
  std::string report = dir.file("отчёт.AAG");
};

// Tries the same file under its own name, through a hard link and through a symbolic link, once in
// the place of the result and once in that of the report. A comparison of path strings would miss
// the links.
TEST_F(ConvertOutputs, AnOutputThatIsAnInputIsRefusedBeforeAnythingIsWritten) {
  fs::create_hard_link(printout, dir.file("hard.txt"));
  fs::create_symlink("журнал.xlsx", dir.file("soft.xlsx"));
  const std::string printoutBytes = ReadBytes(printout), journalBytes = ReadBytes(journal);
  const std::string samePrintout = "та же распечатка", sameJournal = "тот же журнал кроссировок";
  // The first two fields are passed to the program. The other three are the parts of the expected
  // message: the path as given, the input it turned out to be, and which name to change.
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
    // Finding the text at position 0 means that the message opens the error output; more may
    // follow it.
    EXPECT_EQ(run.err.rfind("pcmac convert: Выходной файл " + c.output + " — это " + c.same +
                                ", что и на входе: укажите другое имя " + c.role + ".\n",
                            0),
              0u)
        << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes(printout), printoutBytes);
    EXPECT_EQ(ReadBytes(journal), journalBytes);
    // The two capture files come from running the program and are taken out first. What remains
    // must equal the starting set, so the other output, which was acceptable by itself, must not
    // have appeared either.
    Names after = dir.entries();
    after.erase(".stdout");
    after.erase(".stderr");
    EXPECT_EQ(after, before);
  }
}

}  // namespace
