// `pcmac convert` as a user runs it, its workbook read back by openpyxl.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "model/PrintoutParser.h"
#include "platform/text/Cp1251.h"
#include "tests/cli/CliFolder.h"
#include "tests/support/ConvertInputs.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/RunPcmac.h"
#include "tests/support/TempDir.h"
#include "tests/support/XlsxDump.h"
#include "tests/support/TableFixture.h"

using namespace convert_test;
using table_test::AllBoxes;
using table_test::Boxes;
using table_test::Differences;
using table_test::ExpectedTable;
using table_test::Record;

namespace {

namespace fs = std::filesystem;

// Runs the program on files made in a temporary folder and checks its exit status, both output
// streams and the files it leaves. SetUp writes a printout and a journal and keeps records and
// journalRows, from which expected results are computed: ReportLine words the difference between
// the two counts, and ExpectSavedTable compares a saved workbook with records. A test that writes
// another printout must therefore replace records before calling ExpectSavedTable, as the samples
// test does. Expected statuses are 0 for a finished conversion, 1 for an input that cannot be read
// and 2 for bad arguments.
std::string ReportLine(int shortfall) {
  // The sign is kept, so a printout with more records than the journal has rows gives a negative
  // number: 7 rows and 60 records give -53.
  return "В команднике не хватает " + std::to_string(shortfall) + "  колл-ва записей";
}

// A printout of both layouts with a failed block and a link the journal
// lacks, and a journal with two links the printout lacks.
class ConvertCli : public CliFolder {
 protected:
  std::string journal = dir.File("журнал.xlsx");
  std::string out = dir.File("итог.xlsx");
  std::string report = dir.File("pcmac.AAG");
  // The records as the table shows them, directions filled in.
  std::vector<tApoint> records;
  size_t journalRows = 0;

  // Seven records are printed. Indexes 3 and 5 get no journal row, which leaves five, and the two
  // rows added after the loop make journalRows 7, so the unchanged fixture has a shortfall of 7 -
  // 7 = 0.
  void SetUp() override {
    std::vector<tApoint> printed = {Record(1, 0), Record(2, 1), Record(3, 0), table_test::ErrRecord(),
                                    Record(4, 1), Record(5, 0), Record(6, 0)};
    std::vector<JournalRow> rows;
    for (size_t i = 0; i < printed.size(); ++i) {
      // A reference, so the direction set below also reaches printed and then records, and the
      // journal and the expected table share one text.
      tApoint& p = printed[i];
      if (p.Ltg1 == -1 || i == 5) continue;  // the failed block; a link not in the journal
      p.Direction = "Направление " + std::to_string(i);
      rows.push_back({p.Ltg1, p.Ltg2, p.PdcLink, p.Direction});
    }
    rows.push_back({90, 1, 2, "Нет в распечатке"});
    rows.push_back({91, 1, 2, "И этого нет"});
    WriteBytes(printout, PrintoutText(printed));
    WriteJournal(journal, rows);
    records = printed;
    journalRows = rows.size();
  }

  // Builds the expected cells from records and the chosen columns and compares them with the first
  // two sheets; further sheets are allowed. Differences returns an empty string when the cells
  // agree.
  void ExpectSavedTable(const std::string& path, const ColumnSelections& selected) {
    const testing_xlsx::Dump book = testing_xlsx::DumpXlsx(path);
    // A failed ASSERT leaves this helper, not the calling test, and keeps the loop from indexing a
    // sheet that is absent.
    ASSERT_GE(book.sheets.size(), 2u);
    const table_test::TableCells expected = ExpectedTable(records, selected);
    for (int s = 0; s < 2; ++s) {
      // Freezing at C4 keeps rows 1 to 3 and columns A and B in view.
      EXPECT_EQ(book.sheets[s].freeze, "C4") << "sheet " << s + 1;
      EXPECT_EQ(Differences(expected.sheet[s], TableCellsOf(book.sheets[s])), "") << "sheet " << s + 1;
    }
  }
};

}  // namespace

TEST_F(ConvertCli, SavesTheTableAndReportsTheShortfall) {
  // No option means all columns and an empty list means none. A list may follow a space or an
  // equals sign, and may be out of order and repeat a number: 44,3,3,30 selects 3, 30 and 44.
  struct Case {
    std::vector<std::string> options;
    ColumnSelections selected;
  } cases[] = {
      {{}, AllBoxes()},
      {{"--columns", ""}, ColumnSelections{}},
      {{"--columns", "4"}, Boxes({4})},
      {{"--columns=18,19,20,21,22,23,24,25"}, Boxes({18, 19, 20, 21, 22, 23, 24, 25})},
      {{"--columns", "44,3,3,30"}, Boxes({3, 30, 44})},
  };
  // Both counts become int before the subtraction, since a size_t difference would wrap round
  // instead of going below zero.
  const std::string line = ReportLine(static_cast<int>(journalRows) - static_cast<int>(records.size()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.empty() ? "all columns" : c.options.back());
    std::vector<std::string> args = {"convert", printout, journal, out};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"--report", report});
    const ProgramRun run = RunPcmac(dir, args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "nothing on standard error when it is no terminal";
    EXPECT_EQ(run.out, line + "\n");
    // The report holds the same line as standard output, but in code page 1251 and with a CRLF
    // ending.
    EXPECT_EQ(ReadBytes(report), text::Utf8ToCp1251(line) + "\r\n");
    ExpectSavedTable(out, c.selected);
  }
}

TEST_F(ConvertCli, APrintoutWithoutTheJournalsLinksStillConvertsWithAWarning) {
  // The journal lists seven links: the printout's first three blocks, its
  // fifth and seventh, and two it lacks. A binary file of this size has
  // blocks, none of them a link's.
  std::string binary;
  // The remainder is taken before the 1 is added, so the bytes run from 1 to 250 and are never
  // zero: 1, 170, 89 and so on.
  for (int i = 0; i < 65536; ++i) binary += char(1 + i * 7919 % 250);
  enum Warning { None, NoLinkBlock, FewLinks };
  // With seven journal links the limit lies between 3 and 4: three found links draw the warning,
  // while four, more than half, do not.
  struct Case {
    const char* name;
    std::string bytes;
    Warning warning;
  } cases[] = {
      {"an empty file", "", NoLinkBlock},
      {"a binary file", binary, NoLinkBlock},
      {"the journal", ReadBytes(journal), NoLinkBlock},
      {"three of seven links", PrintoutText({records.begin(), records.begin() + 3}), FewLinks},
      {"four of seven links", PrintoutText({records[0], records[1], records[2], records[4]}), None},
  };
  std::string noLinkBlock;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(printout, c.bytes);
    sTeck<tApoint> parsed;
    ParsePrintoutText(c.bytes, parsed);
    if (c.bytes == binary) {
      EXPECT_GT(parsed.Count(), 0);
    }
    const ProgramRun run = RunPcmac(dir, {"convert", printout, journal, out, "--report", report});
    EXPECT_EQ(run.status, 0) << run.err;
    // The report and the table as ever.
    EXPECT_EQ(run.out, ReportLine(static_cast<int>(journalRows) - parsed.Count()) + "\n");
    EXPECT_TRUE(fs::exists(out));
    // Removed so that the next case cannot pass the existence check on this case's workbook.
    fs::remove(out);
    if (c.warning == None) {
      EXPECT_EQ(run.err, "");
      continue;
    }
    EXPECT_EQ(run.err.rfind("pcmac convert: предупреждение: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(printout), std::string::npos) << run.err;
    // Every file without a link block gets the one notice, and only they do.
    if (noLinkBlock.empty()) noLinkBlock = run.err;
    // The first case that warns, the empty file, sets the notice the others are compared with, so
    // a NoLinkBlock case must stay ahead of the FewLinks one. The printout path is the same in
    // each case, so the texts can be compared whole.
    EXPECT_EQ(run.err == noLinkBlock, c.warning == NoLinkBlock) << run.err;
  }
}

TEST_F(ConvertCli, BadArgumentsAreUsageErrorsAndWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const std::string base[] = {printout, journal, out};
  std::vector<Case> cases;
  // 1 and 45 try the edges of the column numbers, and the last value is too large for a 64-bit
  // integer. Others break the comma-separated form with empty items, blanks, signs, a range or
  // another separator.
  for (const char* bad : {"0", "1", "45", "x", "2,,3", "2,", ",2", " 2", "2 ", "-3", "+3", "2-4", "4;5",
                          "99999999999999999999"})
    cases.push_back({{"convert", printout, journal, out, "--columns", bad}, "--columns"});
  // The loop below appends --report, so here --columns is followed by another option instead of a
  // value.
  cases.push_back({{"convert", printout, journal, out, "--columns"}, "--columns"});
  cases.push_back({{"convert", printout, journal, out, "--columns", "2", "--columns", "3"}, "--columns"});
  cases.push_back({{"convert", printout, journal, out, "--report", ""}, "--report"});
  cases.push_back({{"convert", printout, journal, out, "--colums", "2"}, "--colums"});
  cases.push_back({{"convert", printout, journal}, "pcmac convert"});
  cases.push_back({{"convert", printout, journal, out, dir.File("extra")}, "pcmac convert"});
  cases.push_back({{"convert", printout, journal, journal}, journal.c_str()});
  cases.push_back({{"convert", printout, journal, out, "--report", printout}, printout.c_str()});
  const std::string journalBytes = ReadBytes(journal), printoutBytes = ReadBytes(printout);
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += "[" + a + "] ";
    SCOPED_TRACE(shown);
    std::vector<std::string> args = c.args;
    // Naming a report path in the cases that give none of their own makes the check that no report
    // appears meaningful.
    if (std::find(args.begin(), args.end(), "--report") == args.end()) args.insert(args.end(), {"--report", report});
    const ProgramRun run = RunPcmac(dir, args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(report));
  }
  EXPECT_EQ(ReadBytes(journal), journalBytes);
  EXPECT_EQ(ReadBytes(printout), printoutBytes);
}

TEST_F(ConvertCli, AnUnreadablePrintoutIsNamedAndNothingIsWritten) {
  for (const std::string& bad : {dir.File("нет такого.txt"), dir.Path().string()}) {
    SCOPED_TRACE(bad);
    const ProgramRun run = RunPcmac(dir, {"convert", bad, journal, out, "--report", report});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(bad), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(report));
  }
}

// Old contents stand in both output places, so a program that truncated or replaced either before
// opening the journal would be caught.
TEST_F(ConvertCli, AJournalThatCannotBeOpenedLeavesEveryFileAlone) {
  WriteBytes(out, "an older table");
  WriteBytes(report, "an older report");
  const ProgramRun run = RunPcmac(dir, {"convert", printout, dir.File("нет журнала.xlsx"), out, "--report", report});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Не могу открыть файл"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadBytes(out), "an older table");
  EXPECT_EQ(ReadBytes(report), "an older report");
}

// A FIFO nobody reads passes the look before the run and fails only when the
// report is written.
TEST_F(ConvertCli, AReportThatCannotBeWrittenFailsAfterTheTableIsSaved) {
  const std::string unwritable = dir.File("fifo");
  non_regular::MakeFifo(unwritable);
  const ProgramRun run = RunPcmac(dir, {"convert", printout, journal, out, "--report", unwritable});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("pcmac convert: не могу записать файл отчёта «" + unwritable + "»: канал никто не читает."),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("Cannot create file " + unwritable), std::string::npos) << run.err;
  // The line normally printed is held back when the report fails, although the table is already
  // saved.
  EXPECT_EQ(run.out, "");
  ExpectSavedTable(out, AllBoxes());
}

// The result's parent folder does not exist. The program must neither create it nor go on to the
// report.
TEST_F(ConvertCli, ATableThatCannotBeSavedFailsBeforeTheReport) {
  const std::string unwritable = dir.File("нет папки") + "/итог.xlsx";
  const ProgramRun run = RunPcmac(dir, {"convert", printout, journal, unwritable, "--report", report});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("не могу записать файл результата «" + unwritable + "»: папки «"), std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(report));
  EXPECT_FALSE(fs::exists(dir.File("нет папки")));
}

TEST_F(ConvertCli, ATerminalSeesProgressThatIsClearedAtTheEnd) {
  if (!fs::exists("/usr/bin/script")) GTEST_SKIP() << "no script(1) to give pcmac a terminal";
  // Enough cells for the progress line to be drawn.
  std::vector<tApoint> many;
  // The comparison passes 1 for every fifth record and 0 for the rest, a mix of both values as in
  // SetUp. The records member is left as it was, so the table is not compared here.
  for (int i = 0; i < 60; ++i) many.push_back(Record(i, i % 5 == 0));
  WriteBytes(printout, PrintoutText(many));
  const std::string typescript = dir.File("typescript");
  const ProgramRun run =
      RunPcmacOnTerminal(dir, {"convert", printout, journal, out, "--report", report}, typescript);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string screen = ReadBytes(typescript);
  const size_t progress = screen.find("\rПерегонка: ");
  const size_t line = screen.find(ReportLine(static_cast<int>(journalRows) - 60));
  ASSERT_NE(progress, std::string::npos) << screen;
  ASSERT_NE(line, std::string::npos) << screen;
  EXPECT_LT(progress, line);
  // Blanked out before the report line: nothing but blanks after the last \r.
  const std::string beforeLine = screen.substr(0, line);
  // The search starts one character before the end to pass over a \r that stands right before the
  // report line. Otherwise the tail would be that \r alone and the check would hold without any
  // blanking.
  const std::string tail = beforeLine.substr(beforeLine.find_last_of('\r', beforeLine.size() - 2));
  EXPECT_EQ(tail.find_first_not_of(" \r\n"), std::string::npos) << tail;
}

TEST_F(ConvertCli, TheSamplesConvert) {
  const std::string samples = PCMAC_SOURCE_DIR "/samples/";
  const ProgramRun run = RunPcmac(dir, {"convert", samples + "printout.txt", samples + "journal.xlsx", out,
                                        "--report", report});
  ASSERT_EQ(run.status, 0) << run.err;
  // The records of the sample as the parser reads them, and the journal's
  // names as openpyxl reads them.
  sTeck<tApoint> parsed;
  ParsePrintoutText(ReadBytes(samples + "printout.txt"), parsed);
  const table_test::SheetCells names = TableCellsOf(testing_xlsx::DumpXlsx(samples + "journal.xlsx").sheets.at(0));
  std::map<std::tuple<std::string, std::string, std::string>, std::string> directions;
  std::set<int> journalRowsSeen;
  // Data starts at row 3. The set counts a row once however many cells it has.
  for (const auto& [at, cell] : names)
    if (at.first >= 3) journalRowsSeen.insert(at.first);
  for (int row : journalRowsSeen) {
    // Numbers come back as "#n 12".
    auto text = [&](int column) {
      const std::string& t = names.at({row, column}).text;
      return t.rfind("#n ", 0) == 0 ? t.substr(3) : t;
    };
    // emplace keeps the first direction when a link occurs twice, while both rows still count
    // towards the shortfall.
    directions.emplace(std::make_tuple(text(1), text(2), text(3)), text(4));
  }
  std::vector<tApoint> shown;
  for (int i = 0; i < parsed.Count(); ++i) {
    tApoint p = parsed.GetAt(i);
    auto found = directions.find({std::to_string(p.Ltg1), std::to_string(p.Ltg2), std::to_string(p.PdcLink)});
    if (found != directions.end()) p.Direction = found->second;
    shown.push_back(p);
  }
  EXPECT_EQ(run.out, ReportLine(static_cast<int>(journalRowsSeen.size()) - parsed.Count()) + "\n");
  records = shown;
  ExpectSavedTable(out, AllBoxes());
}
