// `pcmac trend` as a user runs it: the sheet "Тренд" read back by openpyxl.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <ctime>
#include <filesystem>

#include "tests/support/TrendInputs.h"

using namespace trend_test;
using compare_test::RowOf;
using convert_test::WriteJournal;

namespace {

namespace fs = std::filesystem;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class TrendCli : public TrendTest {};

// A file's modification time set to a local date and time.
void SetLocalTime(const std::string& path, int year, int month, int day, int hour, int minute) {
  // The structure counts years from 1900 and months from 0, so December 2026 is stored as 126 and
  // 11.
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  // A negative value leaves it to mktime to find out whether summer time applies on that date, so
  // the hour is kept as given.
  local.tm_isdst = -1;
  // The first entry is the access time and the second the modification time; both get the same
  // moment, in whole seconds.
  const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  ASSERT_EQ(utimes(path.c_str(), times), 0);
}

}  // namespace

TEST_F(TrendCli, RowsFollowFirstAppearanceAndEachPrintoutCountsItsFirstReadableBlock) {
  // With its counters unread in the first printout, D shows err there, and its rise is measured
  // from the second printout.
  const tApoint dercoUnread = Unread(D);
  const std::vector<std::string> printouts = {
      // B twice: its second block does not count; an unreadable address is no link.
      Printout("1.txt", {A, table_test::ErrRecord(), B, Moved(B, 5), dercoUnread, E}),
      // C first seen here; B and E missing.
      Printout("2.txt", {Moved(C, 3), Moved(A, 2), D}),
      // B's counters all unread; C fell.
      Printout("3.txt", {Unread(B), Moved(A, 1), C, Moved(D, 4), Moved(E, 1)}),
  };
  // A is listed twice and the table is expected to show the first direction, "Север". C has no row
  // at all, so its direction cell stays empty.
  WriteJournal(journal, {RowOf(A, "Север"), RowOf(B, "Запад"), RowOf(A, "Юг"), RowOf(D, "Восток"), RowOf(E, "7")});

  const ProgramRun run = Trend(printouts);
  ASSERT_EQ(run.status, 0) << run.err;
  // A, D and E rose; B has one sum only; C fell.
  EXPECT_EQ(run.out, "Распечаток: 3, трактов: 5, выросли: 3\n");
  const testing_xlsx::Dump dump = testing_xlsx::DumpXlsx(out);
  // The checks below index the first two sheets, so the test must stop here if there are fewer.
  ASSERT_GE(dump.sheets.size(), 2u);
  EXPECT_EQ(dump.sheets[0].name, "Тренд");
  EXPECT_EQ(dump.sheets[1].name, "График");
  EXPECT_EQ(dump.active, "Тренд");
  // A pane frozen at C2 keeps the header row and the two columns that name the link in view.
  EXPECT_EQ(dump.sheets[0].freeze, "C2");

  // A rise is the last readable sum less the first one. The sum of A in the second printout plays
  // no part, whatever its size.
  const long long riseA = SumOf(Moved(A, 1)) - SumOf(A);
  const long long riseD = SumOf(Moved(D, 4)) - SumOf(D);
  const long long riseE = SumOf(Moved(E, 1)) - SumOf(E);
  // Cells absent from this list must be empty. B has no D3, since the second printout lacks it,
  // and no F3, since one sum gives no rise. The star marks links that rose; C fell, so its
  // difference stands without one.
  const Values expected = {
      {"A1", S("Направление")}, {"B1", S("LTG")}, {"C1", S("1.txt")}, {"D1", S("2.txt")}, {"E1", S("3.txt")},
      {"F1", S("Рост")},
      {"A2", S("Север")}, {"B2", S("11-1-3")}, {"C2", N(SumOf(A))}, {"D2", N(SumOf(Moved(A, 2)))},
      {"E2", N(SumOf(Moved(A, 1)))}, {"F2", N(riseA) + "*"},
      {"A3", S("Запад")}, {"B3", S("12-2-6")}, {"C3", N(SumOf(B))}, {"E3", S("err")},
      {"A4", S("Восток")}, {"B4", S("14-4-12")}, {"C4", S("err")}, {"D4", N(SumOf(D))},
      {"E4", N(SumOf(Moved(D, 4)))}, {"F4", N(riseD) + "*"},
      {"A5", S("7")}, {"B5", S("15-5-15")}, {"C5", N(SumOf(E))}, {"E5", N(SumOf(Moved(E, 1)))},
      {"F5", N(riseE) + "*"},
      // No journal row: no direction.
      {"B6", S("13-3-9")}, {"D6", N(SumOf(Moved(C, 3)))}, {"E6", N(SumOf(C))},
      {"F6", N(SumOf(C) - SumOf(Moved(C, 3)))},
  };
  EXPECT_EQ(Differences(expected, ValuesOf(dump.GetSheet("Тренд"))), "");
}

// A chosen column that a layout lacks adds nothing to the sum: "2,18" gives D its AIN value alone.
// If no chosen column exists in the layout, as with "18,22" for D, the cell stays empty instead of
// showing 0.
TEST_F(TrendCli, ColumnsChooseTheCountersOfEachLayout) {
  // 2: AIN 12-50MS, on both layouts' sheets; 18 and 22: SD-BIT and SN-BIT
  // 12-50MS, which the DERCO layout has not; 44: SLIP.
  struct Case {
    std::string columns;
    std::string standard;  // A's cell, then D's (the DERCO layout)
    std::string derco;
  } cases[] = {
      {"2", N(A.Ain[0]), N(D.Ain[0])},
      {"2,18", N(A.Ain[0] + A.SdBit[0]), N(D.Ain[0])},
      {"18,22", N(A.SdBit[0] + A.SnBit[0]), ""},
      {"44", N(A.Slip), N(D.Slip)},
      {"", "", ""},
  };
  WriteJournal(journal, {RowOf(A, "Север"), RowOf(D, "Восток")});
  // The blocks are in reverse order in the second printout, yet A must stay in row 2 and D in row
  // 3, as they first appeared.
  const std::vector<std::string> printouts = {Printout("1.txt", {A, D}), Printout("2.txt", {D, A})};
  for (const Case& c : cases) {
    SCOPED_TRACE("--columns " + c.columns);
    const ProgramRun run = Trend(printouts, {"--columns", c.columns});
    ASSERT_EQ(run.status, 0) << run.err;
    const Values values = ValuesOf(testing_xlsx::DumpXlsx(out).GetSheet("Тренд"));
    // Both printouts hold the same records, so columns C and D must agree within a row.
    for (const auto& [at, wanted] : {std::pair{"C2", c.standard}, {"D2", c.standard}, {"C3", c.derco}, {"D3", c.derco}}) {
      const auto found = values.find(at);
      // An empty cell is not among the values read, so a cell that is not found counts as "".
      EXPECT_EQ(found == values.end() ? "" : found->second, wanted) << at;
    }
    // Equal sums: no rise; nothing selected: no sums to rise from.
    const std::string flat = c.standard.empty() ? "" : N(0);
    // With two printouts the rise stands in column E. Equal sums give 0 without a star.
    EXPECT_EQ(values.count("E2") ? values.at("E2") : "", flat);
  }
}

TEST_F(TrendCli, PrintoutsOfOneNameAreToldApartByTheirFilesTimes) {
  WriteJournal(journal, {RowOf(A, "Север")});
  // The first two files share a name and differ only by folder, so the name alone would give two
  // equal headings.
  const std::string first = Printout("пн/PT.PCMAC", {A}), second = Printout("вт/PT.PCMAC", {A}),
                    other = Printout("ср.txt", {A});
  // The times are set after the files are written, because writing would replace them with the
  // current time.
  SetLocalTime(first, 2026, 12, 14, 8, 30);
  SetLocalTime(second, 2026, 12, 15, 9, 5);
  SetLocalTime(other, 2026, 12, 16, 7, 0);
  const ProgramRun run = Trend({first, second, other});
  ASSERT_EQ(run.status, 0) << run.err;
  const Values values = ValuesOf(testing_xlsx::DumpXlsx(out).GetSheet("Тренд"));
  EXPECT_EQ(values.at("C1"), S("PT.PCMAC (2026-12-14 08:30)"));
  EXPECT_EQ(values.at("D1"), S("PT.PCMAC (2026-12-15 09:05)"));
  // This file has a set time too, but its name is unique, so the heading leaves the time out.
  EXPECT_EQ(values.at("E1"), S("ср.txt"));
}

TEST_F(TrendCli, BadArgumentsAndMissingFilesWriteNothing) {
  WriteJournal(journal, {RowOf(A, "Север")});
  const std::string one = Printout("1.txt", {A}), two = Printout("2.txt", {A});
  const std::string absent = dir.File("нет.txt");
  // Status 2 covers calls that are wrong in themselves: fewer than two printouts, a column number
  // out of range, or an output that is also one of the inputs. Status 1 covers inputs that do not
  // exist.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"trend", journal, out, one}, 2, "не меньше двух распечаток"},
      {{"trend", journal, out}, 2, "не меньше двух распечаток"},
      {{"trend", journal, out, one, two, "--columns", "45"}, 2, "--columns"},
      {{"trend", journal, one, one, two}, 2, "Выходной файл " + one},
      {{"trend", journal, journal, one, two}, 2, "Выходной файл " + journal},
      {{"trend", journal, out, one, absent}, 1, "распечатку «" + absent + "»: файла нет"},
      {{"trend", dir.File("нет.xlsx"), out, one, two}, 1, "журнал кроссировок «" + dir.File("нет.xlsx") + "»"},
  };
  // Two cases name an input as the output. The bytes are kept from before the runs so that the end
  // of the test can show that neither file was overwritten.
  const std::string oneBytes = ReadBytes(one), journalBytes = ReadBytes(journal);
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += "[" + a + "] ";
    SCOPED_TRACE(shown);
    const ProgramRun run = RunPcmac(dir, c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Only a wrong call brings up the usage text; for a missing file the message alone is checked.
    if (c.status == 2) {
      EXPECT_NE(run.err.find("Использование: pcmac trend"), std::string::npos) << run.err;
    }
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(out));
  }
  EXPECT_EQ(ReadBytes(one), oneBytes);
  EXPECT_EQ(ReadBytes(journal), journalBytes);
}
