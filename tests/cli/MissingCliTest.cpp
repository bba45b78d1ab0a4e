// `pcmac missing` as a user runs it: the links a journal and a printout do
// not share, one per line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/CompareInputs.h"
#include "tests/support/RunPcmac.h"

using namespace compare_test;
using namespace convert_test;
using table_test::ErrRecord;

namespace {

// Builds the line that a successful run writes to the error output. The arguments are, in order,
// journal rows without a block, blocks without a row, and blocks whose address cannot be read.
std::string Summary(int notPrinted, int notInJournal, int unreadable) {
  return "Нет в распечатке: " + std::to_string(notPrinted) + ", нет в журнале: " + std::to_string(notInJournal) +
         ", нечитаемых адресов в распечатке: " + std::to_string(unreadable) + "\n";
}

// The printout is only a path here; a test that needs the file writes it first.
class MissingCli : public InputsTest {
 protected:
  std::string printout = dir.File("распечатка.txt");
};

}  // namespace

TEST_F(MissingCli, NamesTheJournalRowsWithoutABlockThenTheBlocksWithoutARow) {
  // Links are counted by occurrence, not by distinct address: the blocks E, A, C, E against a
  // journal of A alone give three lines, E, C, E, and a count of 3. An address is its three
  // numbers joined by hyphens, so -1, -1, -1 prints as -1--1--1. In a direction each tab, line
  // feed or carriage return becomes one space, which is why the last case ends in a space before
  // its line break.
  struct Case {
    const char* name;
    std::vector<tApoint> printed;
    std::vector<JournalRow> journal;
    std::string out;
    std::string summary;
  } cases[] = {
      {"nothing missing, whatever the layout", {A, D}, {RowOf(D, "Запад"), RowOf(A, "Север")}, "", Summary(0, 0, 0)},
      {"journal rows in journal order, a row listed twice named twice",
       {B},
       {RowOf(C, "Третий"), RowOf(B, "Юг"), RowOf(A, "Север"), RowOf(C, "Третий снова")},
       "журнал\t13-3-9\tТретий\nжурнал\t11-1-3\tСевер\nжурнал\t13-3-9\tТретий снова\n",
       Summary(3, 0, 0)},
      {"blocks in printout order, the direction left empty",
       {E, A, C, E},
       {RowOf(A, "Север")},
       "распечатка\t15-5-15\t\nраспечатка\t13-3-9\t\nраспечатка\t15-5-15\t\n",
       Summary(0, 3, 0)},
      {"journal rows first, then blocks",
       {A, D},
       {RowOf(B, "Юг"), RowOf(A, "Север")},
       "журнал\t12-2-6\tЮг\nраспечатка\t14-4-12\t\n",
       Summary(1, 1, 0)},
      {"an unreadable address matches nothing, not even -1-1-1, and is only counted",
       {ErrRecord(), A, ErrRecord()},
       {RowOf(A, "Север"), {-1, -1, -1, "Минус"}},
       "журнал\t-1--1--1\tМинус\n",
       Summary(1, 0, 2)},
      {"a direction with tabs and line breaks stays on its line",
       {},
       {RowOf(B, "Юг\tи\nсевер\r")},
       "журнал\t12-2-6\tЮг и север \n",
       Summary(1, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both inputs are written anew for each case, under the same two names.
    WriteBytes(printout, PrintoutText(c.printed));
    WriteJournal(journal, c.journal);
    const ProgramRun run = RunPcmac(dir, {"missing", printout, journal});
    // Links that are missing are a result, not a failure, so the status is 0 in every case.
    EXPECT_EQ(run.status, 0) << run.err;
    // The list goes to the standard output and the summary to the error output, so the list can be
    // taken alone.
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.summary);
  }
}

// The inputs are read by the conversion's own steps: a bad one fails missing
// as it fails convert, with the same words.
TEST_F(MissingCli, BadInputsFailAsTheyFailConvert) {
  // Both inputs start out good, so each case spoils just one of them and the message can only come
  // from that one.
  WriteBytes(printout, PrintoutText({A}));
  WriteJournal(journal, {RowOf(A, "Север")});
  const std::string badCell = std::string(PCMAC_FIXTURES) + "/journal/bad_cell.xlsx";
  struct Case {
    const char* name;
    std::string printout;
    std::string journal;
  } cases[] = {
      {"no printout", dir.File("нет такого.txt"), journal},
      {"a folder for a printout", dir.Path().string(), journal},
      {"no journal", printout, dir.File("нет журнала.xlsx")},
      {"a journal cell that holds no number", printout, badCell},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun missing = RunPcmac(dir, {"missing", c.printout, c.journal});
    const ProgramRun convert =
        RunPcmac(dir, {"convert", c.printout, c.journal, dir.File("итог.xlsx"), "--report", dir.File("r.AAG")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(convert.status, 1);
    // Without this check two silent failures would pass as equal messages.
    EXPECT_NE(missing.err, "");
    // The same line, but for the subcommand's name and its files' order.
    std::string asMissing = convert.err;
    // Only the name at the start is replaced, and only if it is there, so the rest of the message
    // is compared as it was written.
    if (asMissing.starts_with("pcmac convert")) asMissing.replace(0, std::string("pcmac convert").size(), "pcmac missing");
    const std::string outputOrder = " ИТОГ.xlsx";
    // The search includes the full stop, so only a file order that ends its sentence is matched,
    // but the stop itself is kept: "ЖУРНАЛ ИТОГ.xlsx." becomes "ЖУРНАЛ.".
    if (const size_t at = asMissing.find(outputOrder + "."); at != std::string::npos) asMissing.erase(at, outputOrder.size());
    EXPECT_EQ(missing.err, asMissing);
    EXPECT_EQ(missing.out, "");
  }
}

// Wrong arguments end with status 2 and the usage text, while inputs that cannot be read end with
// status 1. The cases are no file, one file, a file too many, and an option that the help lists
// for compare.
TEST_F(MissingCli, BadArgumentsAreUsageErrors) {
  const std::vector<std::string> cases[] = {
      {"missing"},
      {"missing", printout},
      {"missing", printout, journal, dir.File("лишний")},
      {"missing", printout, journal, "--columns", "2"},
  };
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(args.size());
    const ProgramRun run = RunPcmac(dir, args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Использование: pcmac missing РАСПЕЧАТКА ЖУРНАЛ"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// The line break in each expected text makes sure that the usage line ends there, with no further
// arguments.
TEST(CommandLineHelp, NamesMissingAndCompare) {
  TempDir dir;
  const ProgramRun help = RunPcmac(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("pcmac missing РАСПЕЧАТКА ЖУРНАЛ\n"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("pcmac compare СТАРАЯ НОВАЯ ЖУРНАЛ ИТОГ.xlsx [--columns N,N,...]\n"), std::string::npos)
      << help.out;
}
