#pragma once
// The course of the links selected on the trend's sheet, drawn under the
// table: one line a link, named "LTG направление", over the printouts'
// titles, in the order the table shows the links. A printout where the link
// has "err" or no block is a gap: Qt Charts would join a line over a missing
// point, so a link's line is drawn in pieces between its gaps, in one colour
// and with one legend entry.
#include <QStringList>
#include <vector>

#include "platform/spreadsheet/view/SheetPanel.h"
#include "results/TrendLens.h"

class QChart;
class QChartView;
class QLabel;
class QBarCategoryAxis;
class QValueAxis;

namespace results {

class TrendChart : public spreadsheet::view::SheetPanel {
  Q_OBJECT

 public:
  // Selecting a whole column should not draw thousands of lines: the first ones are drawn.
  static constexpr int kMostLinks = 20;

  explicit TrendChart(const TrendLens& lens, QWidget* parent = nullptr);

  void ShowRows(const std::vector<int>& rows) override;

  QChart* Chart() const { return chart_; }
  // The links drawn, in the legend's order.
  const QStringList& Links() const { return links_; }
  // What is said above the chart: how to get a line, the links left out or
  // with nothing to draw; empty for nothing.
  QString Note() const;

 private:
  // Draws the link's line in pieces; false when it has no number to draw.
  bool DrawLink(int row, const QColor& color);
  QString LinkName(int row) const;

  const spreadsheet::view::SheetModel& sheet_;
  TrendTable table_;
  QChart* chart_;
  QChartView* view_;
  QBarCategoryAxis* printouts_;
  QValueAxis* values_;
  QLabel* note_;
  QStringList links_;
  double low_ = 0, high_ = 0;  // of the values drawn
};

// A printout's title under the chart, as the axis draws it (rich text): the
// date and time that tell printouts of one name apart on a line of their own.
QString AxisLabel(const QString& title);

// A link's name on the chart: its LTG and its direction.
QString LinkLineName(const QString& link, const QString& direction);

}  // namespace results
