/*
 * Copies the first chart stored in a sheet into a LinesChart, once, while the panel is being
 * built. HoldsChart is the gate: the constructor takes the front chart and its front series
 * unchecked, so a sheet that fails the test must not get a panel. Titles and numbers are looked up
 * in the workbook by range, since a series names its cells and may point at another sheet.
 */
#include "results/SavedChartPanel.h"

#include <QVBoxLayout>

namespace results {

namespace {

// The cells of `range` in the book, row by row: a number as it is, anything
// else (a blank, a text) as nothing.
std::vector<std::optional<double>> NumbersIn(const spreadsheet::Workbook& book, const spreadsheet::SheetRange& range) {
  std::vector<std::optional<double>> numbers;
  // A range naming a sheet the book lacks still goes through the loops and gives one nothing per
  // cell, so the result is as long as the range.
  const std::optional<size_t> index = book.SheetIndex(range.sheet);
  for (int32_t r = range.first.row; r <= range.last.row; ++r)
    for (int32_t c = range.first.column; c <= range.last.column; ++c) {
      const std::optional<spreadsheet::CellContent> cell =
          index ? book.Sheets()[*index]->Content(r, c) : std::nullopt;
      numbers.push_back(cell && cell->kind == spreadsheet::CellKind::Number ? std::optional(cell->number)
                                                                             : std::nullopt);
    }
  return numbers;
}

QStringList TextsIn(const spreadsheet::Workbook& book, const spreadsheet::SheetRange& range) {
  QStringList texts;
  const std::optional<size_t> index = book.SheetIndex(range.sheet);
  for (int32_t r = range.first.row; r <= range.last.row; ++r)
    for (int32_t c = range.first.column; c <= range.last.column; ++c) {
      // A missing cell gives an empty title instead of being skipped, which keeps the later titles
      // at their positions.
      const std::optional<spreadsheet::Cell> cell = index ? book.Sheets()[*index]->Find(r, c) : std::nullopt;
      texts << (cell ? spreadsheet::view::CellText(cell->value) : QString());
    }
  return texts;
}

}  // namespace

bool HoldsChart(const spreadsheet::Sheet& sheet) {
  return !sheet.GetCharts().empty() && !sheet.GetCharts().front().series.empty();
}

SavedChartPanel::SavedChartPanel(const spreadsheet::view::SheetModel& sheet, QWidget* parent) : SheetPanel(parent) {
  lines_ = new LinesChart(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(lines_);
  const spreadsheet::LineChart& chart = sheet.GetSheet().GetCharts().front();
  const auto& first = chart.series.front();
  // The first series' categories title the whole chart; those of later series are not read.
  if (first.categories) lines_->SetTitles(TextsIn(sheet.GetBook(), *first.categories));
  for (const spreadsheet::ChartSeries& series : chart.series)
    if (series.values) lines_->AddLine(QString::fromStdString(series.name), NumbersIn(sheet.GetBook(), *series.values));
  lines_->FitValues();
}

}  // namespace results
