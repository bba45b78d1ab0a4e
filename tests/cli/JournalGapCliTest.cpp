// A journal whose column A has an empty cell with data below it: every
// subcommand reads it up to that cell as it always has, gives the very
// results of a journal cut there, and warns of the rows it left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "tests/cli/CliFolder.h"
#include "tests/support/ConvertInputs.h"
#include "tests/support/RunPcmac.h"
#include "tests/support/TempDir.h"
#include "tests/support/XlsxDump.h"
#include "tests/support/TableFixture.h"

using namespace convert_test;

namespace {

// The sheets' names, panes and cells; not the bytes, which hold the time saved.
std::string SameBook(const std::string& a, const std::string& b) {
  // Returns an empty string when the two books match and otherwise names the first difference, so
  // a failed comparison with "" shows in the test log which sheet is at odds.
  const testing_xlsx::Dump one = testing_xlsx::DumpXlsx(a), other = testing_xlsx::DumpXlsx(b);
  // The counts must agree before the loop, because it indexes both books with the same s.
  if (one.sheets.size() != other.sheets.size()) return "sheet count";
  for (size_t s = 0; s < one.sheets.size(); ++s) {
    const testing_xlsx::DumpedSheet &x = one.sheets[s], &y = other.sheets[s];
    if (x.name != y.name || x.freeze != y.freeze || x.cells != y.cells) return "sheet " + x.name;
  }
  return "";
}

// SetUp gives each test one pair of printouts and two journals that differ only from the gap on.
// The cut journal is the yardstick for the gapped one.
class JournalGapCli : public CliFolder {
 protected:
  std::string older = dir.File("old.txt");
  std::string gapped = dir.File("с пропуском.xlsx");
  std::string cut = dir.File("до пропуска.xlsx");

  void SetUp() override {
    std::vector<JournalRow> rows;
    std::vector<tApoint> records;
    for (int i = 1; i <= 4; ++i) {
      records.push_back(table_test::Record(i, 0));
      rows.push_back({records.back().Ltg1, records.back().Ltg2, records.back().PdcLink, "Н" + std::to_string(i)});
    }
    // The full printout has to be written before pop_back shortens the list. The older one then
    // holds links 1 to 3 and the newer one links 1 to 4, so the two printouts given to compare
    // differ by one block.
    WriteBytes(printout, PrintoutText(records));
    records.pop_back();
    WriteBytes(older, PrintoutText(records));
    // Journal data starts at row 3, so the first two links fill rows 3 and 4, the empty row is row
    // 5, and the last two links stand in rows 6 and 7.
    WriteJournalRows(gapped, {rows[0], rows[1], std::nullopt, rows[2], rows[3]});
    WriteJournalRows(cut, {rows[0], rows[1]});
  }

  // The cell A5 and the count 2 are fixed by the layout of the gapped journal in SetUp, so a
  // change there must be made here too. The closing line break lets the text be put straight
  // before the rest of the error output.
  std::string Warning(const std::string& command) const {
    return "pcmac " + command + ": предупреждение: В журнале кроссировок " + gapped +
           " пуста ячейка A5: журнал прочитан до строки 5, строк с данными ниже неё не прочитано: 2. " +
           "Заполните ячейку A5 или удалите пустую строку.\n";
  }
};

TEST_F(JournalGapCli, EverySubcommandWarnsAndGivesTheResultsOfTheCutJournal) {
  struct Case {
    std::string command;
    std::vector<std::string> before;  // the arguments before the journal
    std::vector<std::string> after;   // and after it, without the output
    std::string output;               // "" for none
  } cases[] = {
      {"commands", {}, {}, "cmds.txt"},
      {"convert", {printout}, {"--report", "REPORT"}, "o.xlsx"},
      {"missing", {printout}, {}, ""},
      {"compare", {older, printout}, {}, "o.xlsx"},
  };
  for (const Case& c : cases) {
    // Builds the arguments in the order command, before, journal, output, after. For convert with
    // the tag "gap" that is: convert, printout, gapped, gapo.xlsx, --report, gapr.AAG.
    auto run = [&](const std::string& journal, const std::string& tag) {
      std::vector<std::string> args = {c.command};
      args.insert(args.end(), c.before.begin(), c.before.end());
      args.push_back(journal);
      if (!c.output.empty()) args.push_back(dir.File(tag + c.output));
      // REPORT stands for a path that depends on the tag, which the table of cases cannot know.
      for (const std::string& a : c.after) args.push_back(a == "REPORT" ? dir.File(tag + "r.AAG") : a);
      return RunPcmac(dir, args);
    };
    // The tags keep the files of the two runs apart, so the second run does not overwrite what the
    // first one wrote.
    const ProgramRun withGap = run(gapped, "gap"), withCut = run(cut, "cut");
    EXPECT_EQ(withGap.status, 0) << withGap.err;
    EXPECT_EQ(withCut.status, 0) << withCut.err;
    EXPECT_EQ(withGap.out, withCut.out) << c.command;
    // The warning comes as the journal is read, before any summary.
    EXPECT_EQ(withGap.err, Warning(c.command) + withCut.err) << c.command;
    if (c.output == "cmds.txt") {
      EXPECT_EQ(ReadBytes(dir.File("gapcmds.txt")), ReadBytes(dir.File("cutcmds.txt")));
    }
    // Both convert and compare write gapo.xlsx and cuto.xlsx, so the books have to be compared
    // within the same pass, before the next case replaces them.
    if (c.output == "o.xlsx") {
      EXPECT_EQ(SameBook(dir.File("gapo.xlsx"), dir.File("cuto.xlsx")), "") << c.command;
    }
    if (c.command == "convert") {
      EXPECT_EQ(ReadBytes(dir.File("gapr.AAG")), ReadBytes(dir.File("cutr.AAG")));
    }
  }
}

TEST_F(JournalGapCli, RowsBelowAreCountedUpToAThousandEmptyInARow) {
  const JournalRow link{5, 12, 3, "Тверь"};
  // Each list opens with a link in row 3 and an empty row 4, so the gap is always at A4. The pairs
  // then add runs of filled or empty rows from row 5 on.
  auto rowsOf = [&](std::initializer_list<std::pair<bool, int>> runs) {
    std::vector<std::optional<JournalRow>> rows = {link, std::nullopt};
    for (auto [filled, count] : runs) rows.insert(rows.end(), count, filled ? std::optional(link) : std::nullopt);
    return rows;
  };
  // The limit is on empty rows in succession, not on the rows counted: 1502 filled rows are all
  // counted. With 999 empty rows between, the count goes on to 2 + 3 = 5; with 1000 it ends at 2
  // and the last three rows are left out.
  const struct {
    const char* name;
    std::vector<std::optional<JournalRow>> rows;
    int counted;
  } cases[] = {
      {"1502 rows below", rowsOf({{true, 1502}}), 1502},
      {"999 empty rows between", rowsOf({{true, 2}, {false, 999}, {true, 3}}), 5},
      {"1000 empty rows between", rowsOf({{true, 2}, {false, 1000}, {true, 3}}), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string journal = dir.File("j.xlsx");
    WriteJournalRows(journal, c.rows);
    const ProgramRun run = RunPcmac(dir, {"commands", journal, dir.File("cmds.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "pcmac commands: предупреждение: В журнале кроссировок " + journal +
                           " пуста ячейка A4: журнал прочитан до строки 4, строк с данными ниже неё не прочитано: " +
                           std::to_string(c.counted) + ". Заполните ячейку A4 или удалите пустую строку.\n");
  }
}

// The cut journal ends at row 4, so A5 is empty here as well, but no data follows it and the error
// output must stay empty.
TEST_F(JournalGapCli, AnEmptyRowWithNothingBelowIsNoGap) {
  const ProgramRun run = RunPcmac(dir, {"commands", cut, dir.File("cmds.txt")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
}

}  // namespace
