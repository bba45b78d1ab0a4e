// A journal that is no book, or a book with no number where one belongs:
// every subcommand that reads a journal says so in one Russian line naming
// itself, the file's role and path, the cause and what to do; the engine's
// or the conversion's own words follow in parentheses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/CliFolder.h"
#include "tests/support/ConvertInputs.h"
#include "tests/support/RunPcmac.h"
#include "tests/support/TempDir.h"
#include "tests/support/TableFixture.h"

using namespace convert_test;

namespace {

namespace fs = std::filesystem;

const std::string kNoBook =
    "»: это не книга: журнал должен быть xlsx, xlsm, xls, ods или csv. Укажите журнал кроссировок или сохраните его "
    "в программе электронных таблиц в одном из этих форматов.";

class JournalBookCli : public CliFolder {
 protected:
  std::string older = dir.File("old.txt");

  void SetUp() override {
    const tApoint a = table_test::Record(1, 0);
    WriteBytes(printout, PrintoutText({a}));
    WriteBytes(older, PrintoutText({a}));
  }

  // The arguments of each subcommand that reads the journal.
  std::vector<std::vector<std::string>> Runs(const std::string& journal) const {
    return {{"convert", printout, journal, dir.File("o.xlsx"), "--report", dir.File("r.AAG")},
            {"commands", journal, dir.File("cmds.txt")},
            {"missing", printout, journal},
            {"compare", older, printout, journal, dir.File("o.xlsx")}};
  }
};

TEST_F(JournalBookCli, AFileThatIsNoBookIsNamedWithItsRoleAndCause) {
  std::string binary = "%PDF-1.4\n";
  for (int i = 0; i < 512; ++i) binary += char(i * 7919 % 251);
  const struct {
    std::string name;
    std::string bytes;
    std::string cause;  // the Russian line after the path
    std::string words;  // how the engine's words begin
  } cases[] = {
      {"e.pdf", binary, kNoBook, "Cannot open workbook '"},
      {"переименованный.xlsx", binary, kNoBook, "Cannot open workbook '"},
      {"пустой.xlsx", "", "»: файл пуст. Укажите журнал кроссировок с его строками.", "Cannot open workbook '"},
  };
  for (const auto& c : cases) {
    const std::string journal = dir.File(c.name);
    WriteBytes(journal, c.bytes);
    for (const std::vector<std::string>& args : Runs(journal)) {
      SCOPED_TRACE(c.name + " " + args[0]);
      const ProgramRun run = RunPcmac(dir, args);
      EXPECT_EQ(run.status, 1);
      const std::string line = "pcmac " + args[0] + ": Не могу открыть файл — журнал кроссировок «" + journal + c.cause;
      ASSERT_EQ(run.err.substr(0, line.size() + 1), line + "\n") << run.err;
      EXPECT_EQ(run.err.substr(line.size() + 1, 3 + c.words.size()), "  (" + c.words) << run.err;
      EXPECT_EQ(run.err.find('\n', line.size() + 1), run.err.size() - 1) << run.err;
      EXPECT_FALSE(fs::exists(dir.File("o.xlsx")));
      EXPECT_FALSE(fs::exists(dir.File("cmds.txt")));
    }
  }
}

TEST_F(JournalBookCli, ACellWithNoNumberNamesTheCellThenTheConversionsWords) {
  const std::string journal = dir.File("журнал.xlsx");
  {
    // B4 holds a word where the second LTG number belongs.
    using namespace automation;
    const Value app{CreateObject("Excel.Application")};
    const Value book = Read(Read(app, "WorkBooks"), "Add");
    const Value sheet = ReadByInt(book, "WorkSheets", 1);
    const char* const rows[2][4] = {{"5", "12", "3", "Тверь"}, {"7", "два", "30", "Клин"}};
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 4; ++column)
        WriteText(ReadByInts(sheet, "Cells", row + 3, column + 1), "Value", rows[row][column]);
    CallWithText(book, "SaveAs", journal);
    Call(book, "Close");
  }
  for (const std::vector<std::string>& args : Runs(journal)) {
    SCOPED_TRACE(args[0]);
    const ProgramRun run = RunPcmac(dir, args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "pcmac " + args[0] + ": журнал кроссировок «" + journal +
                           "», ячейка B4: второй номер LTG должен быть целым числом. Исправьте ячейку: журнал "
                           "читается с 3-й строки до первой пустой ячейки столбца A, и в столбцах A, B и C каждой "
                           "его строки стоят целые числа.\n  ('два' is not a valid integer value)\n");
  }
}

}  // namespace
