#pragma once
// A line chart of values over titled categories that shows every value: a
// value missing is a gap (Qt Charts would join a line over it, so a line is
// drawn in pieces between its gaps, in one colour), a lone value between gaps
// is a point. The titles along the axis stay readable however many there
// are and however narrow the chart: upright when they fit, turned when they
// do not, shortened and thinned when even that is too tight, the full title
// in a tooltip over its place. The legend beside it lists every line and
// scrolls when they are many.
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

class QBarCategoryAxis;
class QChart;
class QChartView;
class QListWidget;
class QValueAxis;

namespace results {

class LinesChart : public QWidget {
  Q_OBJECT

 public:
  explicit LinesChart(QWidget* parent = nullptr);

  // The categories' full titles, in order; the lines go.
  void SetTitles(const QStringList& titles);
  // Drops every line.
  void Clear();
  // Draws a line, a value a category (nothing for a gap); false, nothing
  // drawn, when it has no value at all.
  bool AddLine(const QString& name, const std::vector<std::optional<double>>& values);
  // Sets the value axis to hold every value drawn, once the lines are added.
  void FitValues();

  QChart* Chart() const { return chart_; }
  QChartView* View() const { return view_; }
  QListWidget* Legend() const { return legend_; }
  // The full title of the category under `point` of the view's viewport; empty for none.
  QString TitleAt(const QPoint& point) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FitTitles();

  QChart* chart_;
  QChartView* view_;
  QListWidget* legend_;
  QBarCategoryAxis* categories_;
  QValueAxis* values_;
  QStringList titles_;
  double low_ = 0, high_ = 0;  // of the values drawn
};

// A title under the chart, as the axis draws it (rich text): the date and
// time that tell printouts of one name apart on a line of their own.
QString AxisLabel(const QString& title);

}  // namespace results
