// The sheet "График" of `pcmac trend` and its line chart, read back from the
// written file: the cells by openpyxl, the chart from its parts.
#include <gtest/gtest.h>

#include "tests/support/ChartDump.h"
#include "tests/support/TrendInputs.h"

using namespace trend_test;
using compare_test::RowOf;
using convert_test::WriteJournal;

namespace {

// A standard block whose only count is its slip counter.
tApoint Slipping(int seed, int32_t slip) {
  tApoint p = table_test::Record(seed, 0);
  for (int32_t* row : {p.Ain, p.Syn, p.Ssyn, p.DBit, p.SdBit, p.SnBit, p.IncLoss, p.AisMult, p.Erco})
    for (int k = 0; k < 4; ++k) row[k] = 0;
  for (int32_t* v : {&p.Hdb35Seconds, &p.Hdb35Minutes, &p.Hdb33Seconds, &p.Hdb33Minutes, &p.CapctlBlocking,
                     &p.CapctlRelease})
    *v = 0;
  p.Slip = slip;
  return p;
}

class TrendChartCli : public TrendTest {
 protected:
  static std::string LinkKeyText(const tApoint& p) {
    return std::to_string(p.Ltg1) + "-" + std::to_string(p.Ltg2) + "-" + std::to_string(p.PdcLink);
  }
};

}  // namespace

TEST_F(TrendChartCli, TheTenLinksThatRoseMostAreDrawnLargestFirstTiesInRowOrder) {
  // Twelve links; link i rises by rises[i] from the first printout to the third.
  const int rises[] = {1, 5, 3, 5, 2, 9, 7, 7, 4, 6, 8, 0};
  std::vector<tApoint> first, middle, last;
  std::vector<convert_test::JournalRow> rows;
  for (int i = 0; i < 12; ++i) {
    first.push_back(Slipping(i + 1, 10));
    // The middle printout: the fourth link unread, the sixth missing.
    if (i == 3) middle.push_back(Unread(Slipping(i + 1, 0)));
    else if (i != 5) middle.push_back(Slipping(i + 1, 10 + rises[i] / 2));
    last.push_back(Slipping(i + 1, 10 + rises[i]));
    rows.push_back(RowOf(first.back(), "Город " + std::to_string(i + 1)));
  }
  rows[4].direction = "";  // no direction: the series is named by its link alone
  WriteJournal(journal, rows);
  const ProgramRun run = Trend({Printout("a.txt", first), Printout("b.txt", middle), Printout("c.txt", last)});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Распечаток: 3, трактов: 12, выросли: 11\n");

  // Rises 9, 8, 7, 7, 6, 5, 5, 4, 3, 2: links 6, 11, 7, 8, 10, 2, 4, 9, 3, 5.
  const int drawn[] = {6, 11, 7, 8, 10, 2, 4, 9, 3, 5};
  Values expected = {{"A1", S("LTG")}, {"B1", S("Направление")}, {"C1", S("a.txt")}, {"D1", S("b.txt")},
                     {"E1", S("c.txt")}};
  std::vector<testing_xlsx::DumpedSeries> series;
  int row = 2;
  for (int link : drawn) {
    const int i = link - 1;
    const std::string r = std::to_string(row);
    const tApoint p = first[static_cast<size_t>(i)];
    expected["A" + r] = S(TrendChartCli::LinkKeyText(p));
    if (link != 5) expected["B" + r] = S("Город " + std::to_string(link));
    expected["C" + r] = N(10);
    // "err" and a missing block are blanks.
    if (link != 4 && link != 6) expected["D" + r] = N(10 + rises[i] / 2);
    expected["E" + r] = N(10 + rises[i]);
    series.push_back({link == 5 ? TrendChartCli::LinkKeyText(p) : TrendChartCli::LinkKeyText(p) + " Город " + std::to_string(link),
                      "'График'!$C$1:$E$1", "'График'!$C$" + r + ":$E$" + r});
    ++row;
  }
  EXPECT_EQ(Differences(expected, ValuesOf(testing_xlsx::DumpXlsx(out).GetSheet("График"))), "");

  const std::vector<testing_xlsx::DumpedChart> charts = testing_xlsx::DumpCharts(out);
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_EQ(charts[0].sheet, "График");
  EXPECT_EQ(charts[0].kinds, "lineChart");
  EXPECT_EQ(charts[0].blanks, "gap");
  // A value between two gaps shows only as a mark.
  EXPECT_EQ(charts[0].marks, "every value");
  // Below the table, past one empty row.
  EXPECT_EQ(charts[0].anchor, "A13");
  EXPECT_EQ(charts[0].series, series);
}

TEST_F(TrendChartCli, WithNoLinkRisenTheSheetSaysSoAndHasNoChart) {
  WriteJournal(journal, {RowOf(A, "Север"), RowOf(B, "Запад")});
  // A stays, B falls, C has one sum only.
  const ProgramRun run =
      Trend({Printout("1.txt", {A, Moved(B, 2)}), Printout("2.txt", {B, A}), Printout("3.txt", {C})});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Распечаток: 3, трактов: 3, выросли: 0\n");
  const Values expected = {{"A1", S("Ни один тракт не вырос")}};
  EXPECT_EQ(Differences(expected, ValuesOf(testing_xlsx::DumpXlsx(out).GetSheet("График"))), "");
  EXPECT_TRUE(testing_xlsx::DumpCharts(out).empty());
}

TEST_F(TrendChartCli, ATrendOpenedAndSavedAgainKeepsItsChart) {
  WriteJournal(journal, {RowOf(A, "Север"), RowOf(B, "Запад")});
  ASSERT_EQ(Trend({Printout("1.txt", {A, B}), Printout("2.txt", {Moved(A, 1), Moved(B, 2)})}).status, 0);
  // As the window opens a saved trend and saves it under another name.
  using namespace automation;
  const Value app{CreateObject("Excel.Application")};
  const Value book = ReadByText(Read(app, "WorkBooks"), "Open", out);
  const std::string again = dir.File("снова.xlsx");
  CallWithText(book, "SaveAs", again);

  const std::vector<testing_xlsx::DumpedChart> before = testing_xlsx::DumpCharts(out),
                                               after = testing_xlsx::DumpCharts(again);
  ASSERT_EQ(before.size(), 1u);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].sheet, "График");
  EXPECT_EQ(after[0].anchor, before[0].anchor);
  EXPECT_EQ(after[0].blanks, "gap");
  EXPECT_EQ(after[0].marks, "every value");
  EXPECT_EQ(after[0].series, before[0].series);
  EXPECT_EQ(after[0].series.size(), 2u);
  EXPECT_EQ(Differences(ValuesOf(testing_xlsx::DumpXlsx(out).GetSheet("График")),
                        ValuesOf(testing_xlsx::DumpXlsx(again).GetSheet("График"))),
            "");
}
