// `pcmac compare` as a user runs it, its workbook read back by openpyxl.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/CompareInputs.h"
#include "tests/support/RunPcmac.h"
#include "tests/support/XlsxDump.h"

using namespace compare_test;
using namespace convert_test;
using table_test::AllBoxes;
using table_test::Boxes;
using table_test::CellFacts;
using table_test::Differences;
using table_test::ErrRecord;
using table_test::Record;
using table_test::SheetCells;
using table_test::TableCells;
using table_test::Written;

namespace {

namespace fs = std::filesystem;

// What a row of the newer printout is compared with: an index into the
// older printout's records, or one of these.
constexpr int kNewLink = -1;
// For a row whose own link address cannot be read. Both markers are negative, so neither can be
// mistaken for an index.
constexpr int kUnreadable = -2;

// One block of the newer printout together with the answer expected for it. The record goes into
// the printout; basis is used only to work out the expected cells, so a wrong basis makes the
// expectation wrong, not the input.
struct NewerRow {
  tApoint record;  // as the table shows it, its direction filled in
  int basis;
};

// Takes the record by value, so the shared samples such as A and B stay as they are for the other
// cases.
tApoint Named(tApoint p, const std::string& direction) {
  p.Direction = direction;
  return p;
}

// Edits a copy as well, which lets a case state its one difference from a sample inside the table
// of cases.
tApoint Changed(tApoint p, const std::function<void(tApoint&)>& change) {
  change(p);
  return p;
}

// The exact line compare prints on success. The numbers count links, not cells: a link with
// several risen counters adds one to the first number.
std::string Counts(int rose, int added, int gone) {
  return "Выросли: " + std::to_string(rose) + ", новые: " + std::to_string(added) +
         ", пропали: " + std::to_string(gone) + "\n";
}

// The expected text of one counter cell and whether it stands out in red bold. The order of the
// checks matters: the two markers must be dealt with before basis is used as an index. With 5
// before and 12 now the cell is "7" and marked; with 8 and 5 it is "-3" and plain. A -1 on either
// side means an unread counter and gives a marked "err", not a difference.
CellFacts ComparedCell(const NewerRow& row, const std::vector<tApoint>& older, int32_t (*value)(const tApoint&)) {
  if (row.basis == kUnreadable) return Written("err", true);
  if (row.basis == kNewLink) return Written("нов", false);
  const int32_t now = value(row.record), before = value(older.at(static_cast<size_t>(row.basis)));
  if (now == -1 || before == -1) return Written("err", true);
  return Written(std::to_string(now - before), now > before);
}

// The newer printout's statistics table, its counter cells replaced by the
// comparison's.
TableCells ExpectedComparison(const std::vector<tApoint>& older, const std::vector<NewerRow>& newer,
                              const ColumnSelections& selected) {
  // Starts from the plain statistics table of the newer records, so titles, directions and links
  // are expected just as convert has them, and then overwrites the counter cells.
  std::vector<tApoint> shown;
  for (const NewerRow& row : newer) shown.push_back(row.record);
  TableCells table = table_test::ExpectedTable(shown, selected);
  // Each sheet has its own next row, starting at 4 below the titles. Newer records with layouts 0,
  // 1, 0 take rows 4 and 5 of the first sheet and row 4 of the second.
  int next[2] = {4, 4};
  for (const NewerRow& row : newer) {
    const int s = row.record.Layout == 0 ? 0 : 1;
    const int at = next[s]++;
    // Goes only through the columns selected for this sheet, so a counter left out by --columns
    // gets no expected comparison.
    for (const auto& [counter, column] : table_test::SheetColumns(selected, s))
      table.sheet[s][{at, column}] = ComparedCell(row, older, counter->value);
  }
  return table;
}

// The third sheet: titles, then (direction, LTG) per link gone.
SheetCells ExpectedGone(const std::vector<std::pair<std::string, std::string>>& gone) {
  SheetCells cells;
  cells[{1, 1}] = Written("Направление", false);
  cells[{1, 2}] = Written("LTG", false);
  // Row 1 holds the titles, so the first link gone is in row 2. With none gone the sheet is
  // expected to have its titles alone.
  int row = 2;
  for (const auto& [direction, link] : gone) {
    cells[{row, 1}] = Written(direction, false);
    cells[{row, 2}] = Written(link, false);
    ++row;
  }
  return cells;
}

// Holds the paths of one comparison. The folder and the journal's path come from the base class,
// which is constructed first, so these initializers may use dir.
class CompareCli : public InputsTest {
 protected:
  std::string older = dir.File("вчера.txt");
  std::string newer = dir.File("сегодня.txt");
  std::string out = dir.File("сравнение.xlsx");

  // Writes the three inputs, replacing those of an earlier case. The order of both record lists is
  // kept, since basis indexes and the expected rows depend on it.
  void WriteInputs(const std::vector<tApoint>& olderRecords, const std::vector<NewerRow>& newerRows,
                   const std::vector<JournalRow>& journalRows) {
    std::vector<tApoint> newerRecords;
    for (const NewerRow& row : newerRows) newerRecords.push_back(row.record);
    WriteBytes(older, PrintoutText(olderRecords));
    WriteBytes(newer, PrintoutText(newerRecords));
    WriteJournal(journal, journalRows);
  }

  // Options follow the four file names. A test that needs other file names calls RunPcmac itself.
  ProgramRun Compare(const std::vector<std::string>& options = {}) {
    std::vector<std::string> args = {"compare", older, newer, journal, out};
    args.insert(args.end(), options.begin(), options.end());
    return RunPcmac(dir, args);
  }
};

}  // namespace

TEST_F(CompareCli, EachLinkIsComparedWithTheFirstOlderBlockOfItsLinkAndLayout) {
  // The same link address as A, but in layout 1. The SD-BIT columns exist only on the first sheet,
  // so those counters are set to -1, as unread.
  const tApoint dercoA = Changed(A, [](tApoint& p) {
    p.Layout = 1;
    for (int32_t& v : p.SdBit) v = -1;
  });
  // The last two members have defaults, so only the cases about --columns name them. Those two
  // must agree: options is what the program is given, selected is what the expected table is built
  // from.
  struct Case {
    const char* name;
    std::vector<tApoint> older;
    std::vector<NewerRow> newer;
    std::vector<JournalRow> journal;
    std::vector<std::pair<std::string, std::string>> gone;
    std::string counts;
    std::vector<std::string> options = {};
    ColumnSelections selected = AllBoxes();
  } cases[] = {
      {"counters that rose and that stayed, on both sheets",
       {A, B, D},
       {{Named(Moved(A, 2), "Север"), 0}, {Named(B, "Юг"), 1}, {Named(D, "Запад"), 2}},
       {RowOf(A, "Север"), RowOf(B, "Юг"), RowOf(D, "Запад")},
       {},
       Counts(1, 0, 0)},
      {"counters that fell: the exchange reset them",
       {Moved(A, 3), Moved(D, 1)},
       {{A, 0}, {D, 1}},
       {},
       {},
       Counts(0, 0, 0)},
      {"a counter either printout could not read",
       {Changed(A, [](tApoint& p) { p.Syn[1] = -1; })},
       {{Changed(Moved(A, 1), [](tApoint& p) { p.IncLoss[2] = -1; }), 0}},
       {},
       {},
       Counts(1, 0, 0)},
      {"links new and gone, with the journal's direction or none",
       {A, B, C},
       {{Named(E, "Восток"), kNewLink}, {A, 0}},
       {RowOf(E, "Восток"), RowOf(B, "Юг")},
       {{"Юг", "12-2-6"}, {"", "13-3-9"}},
       Counts(0, 1, 2)},
      {"unreadable addresses: an err row in the newer printout, nothing in the older",
       {ErrRecord(), A},
       {{ErrRecord(), kUnreadable}, {Moved(A, 1), 1}, {ErrRecord(), kUnreadable}},
       {{-1, -1, -1, "Не бывает"}},
       {},
       Counts(1, 0, 0)},
      {"a link that changed layout is new, and not gone",
       {A, B},
       {{dercoA, kNewLink}, {B, 1}},
       {},
       {},
       Counts(0, 1, 0)},
      {"of an older link printed twice the first block counts",
       {A, Moved(A, 5), B},
       {{Moved(A, 1), 0}, {B, 2}},
       {},
       {},
       Counts(1, 0, 0)},
      {"an older block in the other layout does not count",
       {dercoA, Moved(A, 1)},
       {{A, 1}},
       {},
       {},
       Counts(0, 0, 0)},
      {"a newer link printed twice is compared twice",
       {A},
       {{Moved(A, 1), 0}, {Moved(A, 2), 0}},
       {},
       {},
       Counts(2, 0, 0)},
      {"a gone link stands once, at its first block, in the older printout's order",
       {C, B, Changed(C, [](tApoint& p) { p.Layout = 1; }), D, B},
       {{E, kNewLink}},
       {RowOf(D, "Первая строка"), RowOf(D, "Вторая строка"), RowOf(C, "Третий")},
       {{"Третий", "13-3-9"}, {"", "12-2-6"}, {"Первая строка", "14-4-12"}},
       Counts(0, 1, 3)},
      {"--columns: a rise in a counter not shown is no rise",
       {A, D},
       {{Changed(A, [](tApoint& p) { p.Ain[0] += 4; }), 0}, {Moved(D, 1), 1}},
       {},
       {},
       Counts(1, 0, 0),
       {"--columns", "3,30,44"},
       Boxes({3, 30, 44})},
      {"--columns none: nothing is shown to rise",
       {A},
       {{Moved(A, 1), 0}, {B, kNewLink}},
       {},
       {},
       Counts(0, 1, 0),
       {"--columns="},
       ColumnSelections{}},
  };
  // The cases share one folder and one output path, so each run after the first also replaces the
  // workbook of the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteInputs(c.older, c.newer, c.journal);
    const ProgramRun run = Compare(c.options);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // In the case of a link printed twice, the first number is 2 because each newer block counts;
    // a gone link printed twice in the older printout counts once.
    EXPECT_EQ(run.out, c.counts);
    const testing_xlsx::Dump book = testing_xlsx::DumpXlsx(out);
    ASSERT_EQ(book.sheets.size(), 3u);
    // Built from the older list as written, with unreadable blocks still in it: in the case that
    // starts with an unreadable block, A therefore has index 1, not 0.
    const TableCells expected = ExpectedComparison(c.older, c.newer, c.selected);
    for (int s = 0; s < 2; ++s)
      EXPECT_EQ(Differences(expected.sheet[s], TableCellsOf(book.sheets[s])), "") << "sheet " << s + 1;
    EXPECT_EQ(book.sheets[2].name, "Пропали");
    // Compares the order as well as the contents, because the expected rows are numbered as the
    // list goes.
    EXPECT_EQ(Differences(ExpectedGone(c.gone), TableCellsOf(book.sheets[2])), "");
  }
}

TEST_F(CompareCli, ACounterCellShowsHowFarItMovedAndRedBoldOnlyARise) {
  tApoint before = A, after = A;
  // The first row is the older printout, the second the newer: 5 to 12 gives 7, 0 to 0 gives 0, 8
  // to 5 gives -3, and 4 to -1 is unread and gives err.
  const int32_t ain[2][4] = {{5, 0, 8, 4}, {12, 0, 5, -1}};
  for (int k = 0; k < 4; ++k) {
    before.Ain[k] = ain[0][k];
    after.Ain[k] = ain[1][k];
  }
  // The unread value is now on the older side. Plain subtraction would give 3 - (-1) = 4 and pass
  // for a rise, so err is expected in G4.
  before.Syn[0] = -1;
  after.Syn[0] = 3;
  WriteInputs({before}, {{after, 0}}, {});
  const ProgramRun run = Compare({"--columns", "2,3,4,5,6"});
  ASSERT_EQ(run.status, 0) << run.err;
  const SheetCells first = TableCellsOf(testing_xlsx::DumpXlsx(out).GetSheet("Лист1"));
  const std::pair<const char*, CellFacts> expected[] = {
      {"C4", Written("7", true)},   {"D4", Written("0", false)},  {"E4", Written("-3", false)},
      {"F4", Written("err", true)}, {"G4", Written("err", true)},
  };
  for (const auto& [at, cell] : expected) {
    // Turns the one-letter column into a number, 'C' into 3. It holds only for columns A to Z, and
    // the row is fixed at 4 because there is one record.
    const int column = at[0] - 'A' + 1;
    EXPECT_EQ(first.at({4, column}), cell) << at;
  }
  // Both err cells are marked like a rise but are none: the link counts once, for the 7 in C4.
  EXPECT_EQ(run.out, Counts(1, 0, 0));
}

// Both layouts, an unreadable block, a link the journal lacks: what convert
// writes of the newer printout is what compare writes, but for the counters.
TEST_F(CompareCli, TheFirstTwoSheetsAreConvertsButForTheCounterCells) {
  // Together the two lists cover a fall (record 1), no change (record 2), links not in the older
  // printout (records 3 and 4), a rise (record 9) and an unreadable block.
  const std::vector<tApoint> olderRecords = {Moved(Record(1, 0), 1), Record(2, 1), Record(9, 0)};
  const std::vector<tApoint> newerRecords = {Record(1, 0), Record(2, 1),    Record(3, 0), ErrRecord(),
                                             Record(4, 1), Moved(Record(9, 0), 2)};
  std::vector<JournalRow> rows;
  // The link whose first LTG is 13 gets no journal row, so both subcommands have to show a link
  // without a direction; the unreadable block, with -1, gets none either.
  for (const tApoint& p : newerRecords)
    if (p.Ltg1 != 10 + 3 && p.Ltg1 != -1) rows.push_back(RowOf(p, "Направление " + std::to_string(p.Ltg1)));
  WriteBytes(older, PrintoutText(olderRecords));
  WriteBytes(newer, PrintoutText(newerRecords));
  WriteJournal(journal, rows);
  const std::string converted = dir.File("перегонка.xlsx");
  // The choices run from the default through none and one to a whole group and an unsorted list,
  // so the layouts must agree however many columns are shown.
  for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{
           {}, {"--columns", ""}, {"--columns", "4"}, {"--columns", "18,19,20,21,22,23,24,25"}, {"--columns", "44,3,30"}}) {
    SCOPED_TRACE(options.empty() ? "all columns" : options.back());
    std::vector<std::string> convertArgs = {"convert", newer, journal, converted, "--report", dir.File("r.AAG")};
    convertArgs.insert(convertArgs.end(), options.begin(), options.end());
    ASSERT_EQ(RunPcmac(dir, convertArgs).status, 0);
    ASSERT_EQ(Compare(options).status, 0);
    const testing_xlsx::Dump a = testing_xlsx::DumpXlsx(converted), b = testing_xlsx::DumpXlsx(out);
    EXPECT_EQ(a.active, b.active);
    // Only the first two sheets are compared; the third, with the links gone, is compare's own.
    for (int s = 0; s < 2; ++s) {
      SCOPED_TRACE("sheet " + std::to_string(s + 1));
      const testing_xlsx::DumpedSheet &x = a.sheets.at(s), &y = b.sheets.at(s);
      EXPECT_EQ(x.name, y.name);
      EXPECT_EQ(x.freeze, y.freeze);
      EXPECT_EQ(x.activeCell, y.activeCell);
      EXPECT_EQ(x.tabSelected, y.tabSelected);
      // Equal sizes, and then each cell of one sheet found in the other, together mean that both
      // sheets have the same set of cells.
      ASSERT_EQ(x.cells.size(), y.cells.size());
      for (const auto& [at, cell] : x.cells) {
        ASSERT_TRUE(y.cells.count(at)) << at;
        const testing_xlsx::CellPlace& place = x.places.at(at);
        // The title rows and the two columns of direction and link must match entirely. The
        // counter cells hold different values by design, so only their format is compared.
        if (place.row <= 3 || place.column <= 2)
          EXPECT_EQ(cell, y.cells.at(at)) << at;
        else
          EXPECT_EQ(cell.format, y.cells.at(at).format) << at;
      }
    }
  }
}

TEST_F(CompareCli, BadArgumentsAreUsageErrorsAndWriteNothing) {
  // The inputs themselves are good, so what a case is refused for is its arguments.
  WriteInputs({A}, {{A, 0}}, {RowOf(A, "Север")});
  const std::string hardNewer = dir.File("hard.txt"), softOlder = dir.File("soft.txt");
  // Other names for two of the inputs: a result written through either would destroy the printout
  // it stands for.
  fs::create_hard_link(newer, hardNewer);
  fs::create_symlink(older, softOlder);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"compare", older, newer, journal}, "pcmac compare"},
      {{"compare", older, newer, journal, out, dir.File("лишний")}, "pcmac compare"},
      {{"compare", older, newer, journal, out, "--columns", "45"}, "--columns"},
      {{"compare", older, newer, journal, out, "--columns"}, "--columns"},
      {{"compare", older, newer, journal, out, "--columns", "2", "--columns=3"}, "--columns"},
      {{"compare", older, newer, journal, out, "--report", dir.File("r.AAG")}, "--report"},
      {{"compare", older, newer, journal, older}, older.c_str()},
      {{"compare", older, newer, journal, newer}, newer.c_str()},
      {{"compare", older, newer, journal, journal}, journal.c_str()},
      {{"compare", older, newer, journal, hardNewer},
       "Выходной файл " + hardNewer +
           " — это та же новая распечатка, что и на входе: укажите другое имя файла результата."},
      {{"compare", older, newer, journal, softOlder}, "Выходной файл " + softOlder + " — это та же старая распечатка"},
      {{"compare", older, older, journal, out}, "СТАРАЯ и НОВАЯ — один и тот же файл " + older},
      {{"compare", older, softOlder, journal, out}, "СТАРАЯ и НОВАЯ — один и тот же файл " + softOlder},
  };
  // Taken before the first run, because several cases name an input as the output; the same bytes
  // are expected after the last one.
  const std::string olderBytes = ReadBytes(older), newerBytes = ReadBytes(newer), journalBytes = ReadBytes(journal);
  for (const Case& c : cases) {
    std::string shown;
    // The brackets keep apart arguments that contain spaces, such as names with a folder path, in
    // a failure's trace.
    for (const std::string& a : c.args) shown += "[" + a + "] ";
    SCOPED_TRACE(shown);
    const ProgramRun run = RunPcmac(dir, c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Использование: pcmac compare"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    // Checked after each case, so a result that was written is blamed on the arguments that caused
    // it.
    EXPECT_FALSE(fs::exists(out));
  }
  EXPECT_EQ(ReadBytes(older), olderBytes);
  EXPECT_EQ(ReadBytes(newer), newerBytes);
  EXPECT_EQ(ReadBytes(journal), journalBytes);
}

TEST_F(CompareCli, AnInputThatCannotBeReadLeavesAnOlderResultAlone) {
  // Each case swaps just one good input for a file that does not exist, so the message must name
  // that file or say that it cannot be opened.
  WriteInputs({A}, {{A, 0}}, {RowOf(A, "Север")});
  const std::string absent = dir.File("нет такого.txt");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"compare", absent, newer, journal, out}, absent},
      {{"compare", older, absent, journal, out}, absent},
      {{"compare", older, newer, dir.File("нет журнала.xlsx"), out}, "Не могу открыть файл"},
  };
  // Written once for the three cases, so the older result has to survive each of the runs. The
  // status is 1 here, not 2: the command line is right, the reading fails.
  WriteBytes(out, "an older comparison");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ProgramRun run = RunPcmac(dir, c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes(out), "an older comparison");
  }
}

TEST_F(CompareCli, AComparisonThatCannotBeSavedPrintsNoCounts) {
  WriteInputs({A}, {{A, 0}}, {});
  // The folder is not created, so the inputs can be read and compared and only the saving fails.
  const std::string unwritable = dir.File("нет папки") + "/сравнение.xlsx";
  const ProgramRun run = RunPcmac(dir, {"compare", older, newer, journal, unwritable});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(unwritable), std::string::npos) << run.err;
  // Counts on standard output would tell a script that a result exists, so they must not be
  // printed when the save fails.
  EXPECT_EQ(run.out, "");
  // The exact list shows that neither the absent folder nor a partial workbook was created: only
  // the three inputs and the captured output remain.
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{".stderr", ".stdout", "вчера.txt", "журнал.xlsx", "сегодня.txt"}));
}
