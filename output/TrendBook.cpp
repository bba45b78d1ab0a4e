/*
 * Writes a trend into the first two sheets of a workbook, which must already exist: a table of the
 * links, then the links that rose most with a line chart of them. Cells go through WriteTextCell
 * and WriteNumberCell, which also record each text in the sheet's ColumnFit, so a sheet is fitted
 * after its last cell. The chart reads its data from the cells of the second sheet, so these and
 * the sheet's name come before it.
 */
#include "output/TrendBook.h"

#include "model/TableLayout.h"
#include "model/TrendLayout.h"
#include "output/ColumnFit.h"
#include "platform/automation/CallForms.h"
#include "platform/text/A1.h"

using namespace automation;

namespace {

// xlLineMarkers and xlNotPlotted of the spreadsheet program's object model:
// a value between two gaps shows only as a mark.
constexpr int32_t kLineMarkersChart = 65;
constexpr int32_t kBlanksAsGaps = 1;
// The chart's size in points, and the standard row height that places it.
constexpr int32_t kChartWidth = 540, kChartHeight = 300;
constexpr int32_t kRowHeight = 15;

Value SheetOf(const Value& book, int index) {
  return ReadByInt(Read(book, "WorkSheets"), "Item", index);
}

// A sheet being written, and how wide its columns must be for it.
struct FittedSheet {
  Value sheet;
  ColumnFit fit;
};

// A text stays text, whatever it looks like ("1.5", a file's name).
void WriteTextCell(FittedSheet& to, int row, int column, const std::string& text) {
  const Value cell = ReadByInts(to.sheet, "Cells", row, column);
  // The format has to come before the value: a cell not yet marked as text would turn "1.5" into a
  // number or a date on entry.
  WriteText(cell, "NumberFormat", "@");
  WriteText(cell, "Value", text);
  to.fit.Take(row, column, text);
}

void WriteNumberCell(FittedSheet& to, int row, int column, int64_t number, bool highlight = false) {
  const Value cell = ReadByInts(to.sheet, "Cells", row, column);
  // A double holds whole numbers exactly up to 2^53.
  WriteDouble(cell, "Value", static_cast<double>(number));
  // The width is measured from the plain decimal digits, with a minus sign counted as a character.
  to.fit.Take(row, column, std::to_string(number));
  if (!highlight) return;
  const Value font = Read(cell, "Font");
  // Index 3 is red in the default palette.
  WriteInt(font, "ColorIndex", 3);
  WriteBool(font, "Bold", true);
}

void WriteTitles(FittedSheet& sheet, int column, const std::vector<std::string>& titles) {
  for (const std::string& title : titles) WriteTextCell(sheet, trend::kTitleRow, column++, title);
}

void WriteTrendSheet(TableSink& sink, FittedSheet& sheet, const Trend& trend,
                     const std::vector<std::string>& titles) {
  WriteTextCell(sheet, trend::kTitleRow, trend::kDirectionColumn, std::string(layout::kDirectionTitle));
  WriteTextCell(sheet, trend::kTitleRow, trend::kLinkColumn, std::string(layout::kLinkTitle));
  WriteTitles(sheet, trend::kFirstPrintoutColumn, titles);
  // The rise stands right after the last printout: with 4 printouts, 4 columns to the right of the
  // first one.
  const int riseColumn = trend::kFirstPrintoutColumn + trend.Printouts();
  WriteTextCell(sheet, trend::kTitleRow, riseColumn, std::string(trend::kRiseTitle));
  int row = trend::kFirstLinkRow;
  for (const TrendRow& link : trend.Rows()) {
    // This may raise StopRequested between two links; the rows written so far then stay in the
    // book.
    sink.ProcessMessages();
    if (!link.direction.empty()) WriteTextCell(sheet, row, trend::kDirectionColumn, link.direction);
    WriteTextCell(sheet, row, trend::kLinkColumn, LinkText(link.link));
    int column = trend::kFirstPrintoutColumn;
    for (const TrendCell& cell : link.cells) {
      if (cell.kind == TrendCell::Kind::Sum) WriteNumberCell(sheet, row, column, cell.sum);
      if (cell.kind == TrendCell::Kind::Failed) WriteTextCell(sheet, row, column, std::string(layout::kFailed));
      // The column moves on even when nothing was written, so that a missing block leaves an empty
      // cell and later sums stay under their own titles.
      ++column;
    }
    // Without a rise to tell, the cell stays empty. A rise of 5 is red bold; 0 or -5 is written
    // plain.
    if (const std::optional<int64_t> rise = Rise(link)) WriteNumberCell(sheet, row, riseColumn, *rise, *rise > 0);
    ++row;
  }
}

std::string SeriesName(const TrendRow& link) {
  std::string name = LinkText(link.link);
  if (!link.direction.empty()) name.append(" ").append(link.direction);
  return name;
}

// Cells of one row of the chart's sheet, as a series takes them.
std::string RowReference(int row, int firstColumn, int lastColumn) {
  return ::text::FormatSheetReference(trend::kChartSheetName, {row, firstColumn}, {row, lastColumn});
}

void AddChart(const FittedSheet& sheet, const Trend& trend, const std::vector<size_t>& risen, int belowRow) {
  // The arguments are left, top, width and height. With belowRow 12 the top is 180 points, the
  // lower edge of row 12 at the standard height, which leaves that empty row between table and
  // chart.
  const Value chart =
      Read(CallWithInts(Read(sheet.sheet, "ChartObjects"), "Add", {0, belowRow * kRowHeight, kChartWidth, kChartHeight}),
           "Chart");
  WriteInt(chart, "ChartType", kLineMarkersChart);
  WriteInt(chart, "DisplayBlanksAs", kBlanksAsGaps);
  const Value series = Read(chart, "SeriesCollection");
  // The last column is included: 4 printouts end at first + 3.
  const int first = trend::kChartFirstPrintoutColumn, last = first + trend.Printouts() - 1;
  int row = trend::kTitleRow + 1;
  // The rows are not looked up: this loop must follow the same order, from the same first row, as
  // WriteChartSheet did, or a series would carry another link's name.
  for (size_t i : risen) {
    const Value line = Read(series, "NewSeries");
    WriteText(line, "Name", SeriesName(trend.Rows()[i]));
    WriteText(line, "Values", RowReference(row++, first, last));
    // Every series takes the title row as its categories, so the printouts' titles label the axis.
    WriteText(line, "XValues", RowReference(trend::kTitleRow, first, last));
  }
}

void WriteChartSheet(FittedSheet& sheet, const Trend& trend, const std::vector<std::string>& titles) {
  // These are indexes into trend.Rows(), not rows of the sheet.
  const std::vector<size_t> risen = MostRisen(trend, trend::kMostRisen);
  if (risen.empty()) {
    WriteTextCell(sheet, 1, 1, std::string(trend::kNoRise));
    // Title row 0 sets the width and leaves out the filter, as there is no table here.
    sheet.fit.Apply(sheet.sheet, 0);
    return;
  }
  WriteTextCell(sheet, trend::kTitleRow, trend::kChartLinkColumn, std::string(layout::kLinkTitle));
  WriteTextCell(sheet, trend::kTitleRow, trend::kChartDirectionColumn, std::string(layout::kDirectionTitle));
  WriteTitles(sheet, trend::kChartFirstPrintoutColumn, titles);
  int row = trend::kTitleRow + 1;
  for (size_t i : risen) {
    const TrendRow& link = trend.Rows()[i];
    WriteTextCell(sheet, row, trend::kChartLinkColumn, LinkText(link.link));
    if (!link.direction.empty()) WriteTextCell(sheet, row, trend::kChartDirectionColumn, link.direction);
    int column = trend::kChartFirstPrintoutColumn;
    for (const TrendCell& cell : link.cells) {
      // "err" and a missing block are gaps in the line.
      if (cell.kind == TrendCell::Kind::Sum) WriteNumberCell(sheet, row, column, cell.sum);
      ++column;
    }
    ++row;
  }
  // The columns get their widths before the chart is added, since a chart that sizes with its
  // cells would be stretched by widening them.
  sheet.fit.Apply(sheet.sheet, trend::kTitleRow);
  // After the loop, row is the first one below the table.
  AddChart(sheet, trend, risen, row);
}

// FreezePanes belongs to the active window and splits at its selected cell, so the book, the sheet
// and the cell have to be made current in this order first.
void FreezeAt(const Value& app, const Value& book, const Value& sheet, const std::string& cell) {
  Call(book, "Activate");
  Read(sheet, "Select");
  Read(ReadByText(sheet, "Range", cell), "Select");
  WriteBool(Read(app, "ActiveWindow"), "FreezePanes", true);
}

}  // namespace

void WriteTrendBook(const Value& app, const Value& book, TableSink& sink, const Trend& trend,
                    const std::vector<std::string>& titles) {
  sink.ProcessMessages();
  FittedSheet trendSheet{SheetOf(book, 1), {}}, chartSheet{SheetOf(book, 2), {}};
  WriteText(trendSheet.sheet, "Name", std::string(trend::kSheetName));
  WriteText(chartSheet.sheet, "Name", std::string(trend::kChartSheetName));
  WriteTrendSheet(sink, trendSheet, trend, titles);
  trendSheet.fit.Apply(trendSheet.sheet, trend::kTitleRow);
  sink.ProcessMessages();
  WriteChartSheet(chartSheet, trend, titles);
  // Done after the chart sheet is written, which leaves the trend sheet as the one in front.
  FreezeAt(app, book, trendSheet.sheet, std::string(trend::kFrozenAt));
  AddTextProperty(Read(book, "CustomDocumentProperties"), std::string(layout::kKindProperty),
                  std::string(layout::kTrendKind));
  if (app.IsObject()) WriteBool(app, "Visible", true);
}
