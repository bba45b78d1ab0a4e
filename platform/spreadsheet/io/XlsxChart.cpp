#include "platform/spreadsheet/io/XlsxChart.h"

#include <iterator>

namespace spreadsheet::io {

namespace {

// libxlsxwriter's default chart is 480 x 288 pixels; a size is a scale of it.
constexpr double kDefaultWidth = 480, kDefaultHeight = 288;

uint8_t BlanksOption(BlanksAs blanks) {
  switch (blanks) {
    case BlanksAs::Zero: return LXW_CHART_BLANKS_AS_ZERO;
    case BlanksAs::Span: return LXW_CHART_BLANKS_AS_CONNECTED;
    case BlanksAs::Gap: break;
  }
  return LXW_CHART_BLANKS_AS_GAP;
}

using RangeSetter = void (*)(lxw_chart_series*, const char*, lxw_row_t, lxw_col_t, lxw_row_t, lxw_col_t);

void SetRange(lxw_chart_series* series, RangeSetter set, const SheetRange& range) {
  set(series, range.sheet.c_str(), static_cast<lxw_row_t>(range.first.row - 1),
      static_cast<lxw_col_t>(range.first.column - 1), static_cast<lxw_row_t>(range.last.row - 1),
      static_cast<lxw_col_t>(range.last.column - 1));
}

// Rows written as they come leave libxlsxwriter unable to read the cells back,
// so it takes every category range for numbers; a spreadsheet program then
// numbers the axis 1, 2, 3 instead of showing titles. Titles are text unless
// the range starts with a number.
bool HoldsNumbers(const Workbook& model, const SheetRange& range) {
  const std::optional<size_t> index = model.SheetIndex(range.sheet);
  if (!index) return false;
  const std::optional<CellContent> first = model.Sheets()[*index]->Content(range.first.row, range.first.column);
  return first && first->kind == CellKind::Number;
}

lxw_error AddSeries(lxw_chart* out, const ChartSeries& series, size_t index, bool markers, const Workbook& model) {
  lxw_chart_series* added = chart_add_series(out, nullptr, nullptr);
  if (!added) return LXW_ERROR_MEMORY_MALLOC_FAILED;
  // A value between two gaps is drawn only as a mark. The automatic mark
  // is left out of the series, and some spreadsheet programs then draw none.
  if (markers) {
    static constexpr uint8_t kShapes[] = {LXW_CHART_MARKER_CIRCLE, LXW_CHART_MARKER_SQUARE,
                                          LXW_CHART_MARKER_DIAMOND, LXW_CHART_MARKER_TRIANGLE};
    chart_series_set_marker_type(added, kShapes[index % std::size(kShapes)]);
    chart_series_set_marker_size(added, 6);
  }
  if (series.values) SetRange(added, chart_series_set_values, *series.values);
  if (series.categories) {
    SetRange(added, chart_series_set_categories, *series.categories);
    added->categories->has_string_cache = !HoldsNumbers(model, *series.categories);
  }
  // A name that begins with '=' would be read as a reference to its cell.
  if (!series.name.empty() && series.name.front() != '=') chart_series_set_name(added, series.name.c_str());
  return LXW_NO_ERROR;
}

lxw_error WriteChart(lxw_workbook* book, lxw_worksheet* out, const LineChart& chart, const Workbook& model) {
  lxw_chart* added = workbook_add_chart(book, LXW_CHART_LINE);
  if (!added) return LXW_ERROR_MEMORY_MALLOC_FAILED;
  for (size_t i = 0; i < chart.series.size(); ++i)
    if (const lxw_error error = AddSeries(added, chart.series[i], i, chart.markers, model); error != LXW_NO_ERROR)
      return error;
  chart_show_blanks_as(added, BlanksOption(chart.blanks));
  lxw_chart_options options{};
  options.x_scale = chart.width / kDefaultWidth;
  options.y_scale = chart.height / kDefaultHeight;
  return worksheet_insert_chart_opt(out, static_cast<lxw_row_t>(chart.anchor.row - 1),
                                    static_cast<lxw_col_t>(chart.anchor.column - 1), added, &options);
}

}  // namespace

lxw_error WriteCharts(lxw_workbook* book, lxw_worksheet* out, const Sheet& sheet, const Workbook& model) {
  for (const LineChart& chart : sheet.GetCharts()) {
    // A chart without series is one the file format cannot hold.
    if (chart.series.empty()) continue;
    if (const lxw_error error = WriteChart(book, out, chart, model); error != LXW_NO_ERROR) return error;
  }
  return LXW_NO_ERROR;
}

}  // namespace spreadsheet::io
