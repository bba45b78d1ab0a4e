#pragma once
// The line chart a sheet holds (the trend's "График"), drawn under its
// table as a spreadsheet program draws it: each series over its categories,
// blank cells as gaps, a lone value as a point. It draws what the sheet
// holds, whatever is selected.
#include "platform/spreadsheet/view/SheetPanel.h"
#include "platform/spreadsheet/view/SheetModel.h"
#include "results/LinesChart.h"

namespace results {

class SavedChartPanel : public spreadsheet::view::SheetPanel {
  Q_OBJECT

 public:
  // Draws the first chart of `sheet`, which must hold one.
  explicit SavedChartPanel(const spreadsheet::view::SheetModel& sheet, QWidget* parent = nullptr);

  void ShowRows(const std::vector<int>&) override {}
  LinesChart* Lines() const { return lines_; }

 private:
  LinesChart* lines_;
};

// Whether the sheet holds a chart to draw.
bool HoldsChart(const spreadsheet::Sheet& sheet);

}  // namespace results
