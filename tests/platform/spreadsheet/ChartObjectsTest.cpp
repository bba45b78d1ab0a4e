// A sheet's line chart drawn through the automation objects, saved by
// SaveAs and read back from the file's parts; and opened again.
#include <gtest/gtest.h>

#include <functional>

#include "platform/automation/Apartment.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Error.h"
#include "platform/automation/Registry.h"
#include "tests/support/ChartDump.h"
#include "tests/support/TempDir.h"

using namespace automation;
using testing_xlsx::DumpedChart;
using testing_xlsx::DumpedSeries;
using testing_xlsx::DumpCharts;

namespace {

// Gives each test a book with one filled sheet, and the helpers Draw and Save that work on
// whatever book and sheet currently hold. Members are built in the order written and destroyed in
// reverse: the apartment must come first, and app before the book and sheet taken from it.
class Charts : public ::testing::Test {
 protected:
  ApartmentScope apartment;
  Value app{CreateObject("Excel.Application")};
  Value book{Read(Read(app, "WorkBooks"), "Add")};
  Value sheet{ReadByInt(book, "WorkSheets", 1)};
  TempDir dir;

  Charts() {
    WriteText(sheet, "Name", "Ряды");
    const char* titles[] = {"пн", "вт", "ср"};
    for (int c = 0; c < 3; ++c) {
      WriteText(ReadByInts(sheet, "Cells", 1, c + 2), "Value", titles[c]);
      WriteInt(ReadByInts(sheet, "Cells", 2, c + 2), "Value", 10 * (c + 1));
      // Row 2 gets 10, 20, 30 and row 3 gets 5, nothing, 3. The gap in C3 gives the second series
      // a blank to display.
      if (c != 1) WriteInt(ReadByInts(sheet, "Cells", 3, c + 2), "Value", 5 - c);
    }
  }

  // A chart of two series placed on A11 (150 points down), its blanks as given.
  Value Draw(int32_t blanks) {
    // The ten rows above A11 take up the 150 points, 15 for each row, which is why the tests
    // expect that anchor.
    const Value chart = Read(CallWithInts(Read(sheet, "ChartObjects"), "Add", {0, 150, 360, 216}), "Chart");
    WriteInt(chart, "ChartType", 4);
    WriteInt(chart, "DisplayBlanksAs", blanks);
    const Value series = Read(chart, "SeriesCollection");
    const Value first = Read(series, "NewSeries");
    WriteText(first, "Name", "первый");
    // The references are spelled in three ways on purpose: with = and $, with a quoted sheet name,
    // and bare. All must come out in the one form that kDrawn shows.
    WriteText(first, "Values", "=Ряды!$B$2:$D$2");
    WriteText(first, "XValues", "'Ряды'!B1:D1");
    WriteText(Read(series, "NewSeries"), "Values", "Ряды!B3:D3");
    return chart;
  }

  std::string Save(const std::string& name) {
    const std::string path = dir.File(name);
    CallWithText(book, "SaveAs", path);
    return path;
  }
};

// What Draw must leave in a saved file, each entry as name, categories, values. A dash stands for
// what the second series was never given.
const std::vector<DumpedSeries> kDrawn = {
    {"первый", "'Ряды'!$B$1:$D$1", "'Ряды'!$B$2:$D$2"},
    {"-", "-", "'Ряды'!$B$3:$D$3"},
};

}  // namespace

TEST_F(Charts, SaveAsWritesTheSeriesTheirNamesCategoriesAndBlanks) {
  const struct {
    int32_t blanks;
    const char* written;
  } cases[] = {{1, "gap"}, {2, "zero"}, {3, "span"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    // A new book for each pass, so every file holds one chart only. Its sheet has no cells filled,
    // so B1 is no number and the categories stay text, as kDrawn has them.
    book = Read(Read(app, "WorkBooks"), "Add");
    sheet = ReadByInt(book, "WorkSheets", 1);
    // Draw's references name this sheet, so it must have the name before the chart is drawn.
    WriteText(sheet, "Name", "Ряды");
    Draw(c.blanks);
    const std::vector<DumpedChart> charts = DumpCharts(Save(std::string(c.written) + ".xlsx"));
    // Stops the test here on a wrong count, since charts[0] would otherwise read past the end of
    // an empty vector.
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(charts[0].sheet, "Ряды");
    EXPECT_EQ(charts[0].anchor, "A11");
    EXPECT_EQ(charts[0].kinds, "lineChart");
    EXPECT_EQ(charts[0].blanks, c.written);
    EXPECT_EQ(charts[0].series, kDrawn);
  }
}

TEST_F(Charts, CategoriesAreTextUnlessTheyStartWithANumber) {
  // The fixture's titles are text; years along the axis are numbers.
  Draw(1);
  EXPECT_EQ(DumpCharts(Save("слова.xlsx"))[0].series[0].categories, "'Ряды'!$B$1:$D$1");
  // Puts 2024, 2025 and 2026 over the titles without touching the chart, so the second save must
  // follow what the cells hold by then.
  for (int c = 0; c < 3; ++c) WriteInt(ReadByInts(sheet, "Cells", 1, c + 2), "Value", 2024 + c);
  EXPECT_EQ(DumpCharts(Save("годы.xlsx"))[0].series[0].categories, "'Ряды'!$B$1:$D$1 as numbers");
}

TEST_F(Charts, AChartOpenedAgainIsSavedAgainAsItWas) {
  Draw(1);
  const std::string first = Save("первая.xlsx");
  // Closed first: an open book of that file would be handed back as it is.
  Call(book, "Close");
  const Value opened = ReadByText(Read(app, "WorkBooks"), "Open", first);
  const Value chart = Read(ReadByInt(Read(ReadByInt(opened, "WorkSheets", 1), "ChartObjects"), "Item", 1), "Chart");
  EXPECT_EQ(Read(chart, "DisplayBlanksAs").AsInt(), 1);
  const Value series = ReadByInt(chart, "SeriesCollection", 1);
  EXPECT_EQ(Read(series, "Name").AsText(), "первый");
  // The text read back has the = sign, the quotes and the $ signs, however the reference was first
  // written: XValues was given as 'Ряды'!B1:D1.
  EXPECT_EQ(Read(series, "Values").AsText(), "='Ряды'!$B$2:$D$2");
  EXPECT_EQ(Read(series, "XValues").AsText(), "='Ряды'!$B$1:$D$1");

  const std::string second = dir.File("вторая.xlsx");
  CallWithText(opened, "SaveAs", second);
  // The second file comes only from what was loaded from the first, so anything lost in opening or
  // in saving shows as a difference between them.
  const std::vector<DumpedChart> before = DumpCharts(first), after = DumpCharts(second);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].anchor, before[0].anchor);
  EXPECT_EQ(after[0].blanks, before[0].blanks);
  EXPECT_EQ(after[0].series, kDrawn);
}

TEST_F(Charts, WrongCallsRaiseAndChangeNothing) {
  // Drawn with blanks as 2, so finding zero in the file at the end shows that the refused 7 left
  // the setting alone.
  const Value chart = Draw(2);
  const Value series = ReadByInt(chart, "SeriesCollection", 1);
  const std::function<void()> calls[] = {
      [&] { WriteText(series, "Values", "B2:D2"); },          // no sheet
      [&] { WriteText(series, "XValues", "Ряды!B2:ZZZZ2"); },  // no such column
      [&] { WriteInt(chart, "DisplayBlanksAs", 7); },
      [&] { WriteInt(chart, "ChartType", 51); },  // a column chart
      [&] { ReadByInt(chart, "SeriesCollection", 3); },
      [&] { CallWithInts(Read(sheet, "ChartObjects"), "Add", {0, 0, 0, 100}); },
      [&] { CallWithInts(Read(sheet, "ChartObjects"), "Add", {0, 0, 100}); },
  };
  for (const auto& call : calls) EXPECT_THROW(call(), Error);
  // Two of the refused calls were Adds, one with zero width and one with a number too few; neither
  // may leave a chart behind.
  EXPECT_EQ(Read(Read(sheet, "ChartObjects"), "Count").AsInt(), 1);
  const std::vector<DumpedChart> charts = DumpCharts(Save("после.xlsx"));
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_EQ(charts[0].blanks, "zero");
  EXPECT_EQ(charts[0].series, kDrawn);
}

TEST_F(Charts, AChartWithoutSeriesIsLeftOutOfTheFile) {
  // Add alone creates a chart with no series; Draw is not used here because it would add two.
  CallWithInts(Read(sheet, "ChartObjects"), "Add", {0, 0, 360, 216});
  const std::string path = Save("пусто.xlsx");
  EXPECT_TRUE(DumpCharts(path).empty());
  // Closed so that Open reads the file instead of handing back the open book.
  Call(book, "Close");
  const Value opened = ReadByInt(ReadByText(Read(app, "WorkBooks"), "Open", path), "WorkSheets", 1);
  // B2 holds the 10 written by the fixture, so leaving out the chart has not harmed the rest of
  // the sheet.
  EXPECT_EQ(Read(ReadByInts(opened, "Cells", 2, 2), "Value").AsDouble(), 10.0);
}
