#pragma once
// The course of the links selected on the trend's sheet, drawn under the
// table: one line a link, named "LTG направление", over the printouts'
// titles, in the order the table shows the links; a printout where the link
// has "err" or no block is a gap.
#include <QStringList>
#include <vector>

#include "platform/spreadsheet/view/SheetPanel.h"
#include "results/LinesChart.h"
#include "results/TrendLens.h"

class QLabel;

namespace results {

class TrendChart : public spreadsheet::view::SheetPanel {
  Q_OBJECT

 public:
  // Selecting a whole column should not draw thousands of lines: the first ones are drawn.
  static constexpr int kMostLinks = 20;

  explicit TrendChart(const TrendLens& lens, QWidget* parent = nullptr);

  void ShowRows(const std::vector<int>& rows) override;

  QChart* Chart() const { return lines_->Chart(); }
  LinesChart* Lines() const { return lines_; }
  // The links drawn, in the legend's order.
  const QStringList& Links() const { return links_; }
  // What is said above the chart: how to get a line, the links left out or
  // with nothing to draw; empty for nothing.
  QString Note() const;

 private:
  QString LinkName(int row) const;

  const spreadsheet::view::SheetModel& sheet_;
  TrendTable table_;
  LinesChart* lines_;
  QLabel* note_;
  QStringList links_;
};

// A link's name on the chart: its LTG and its direction.
QString LinkLineName(const QString& link, const QString& direction);

}  // namespace results
