#include "results/TrendChart.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace results {

namespace {

// Colours told apart at a glance, in the order the links are drawn.
const QColor kColours[] = {QColor(0x1f77b4), QColor(0xd62728), QColor(0x2ca02c), QColor(0xff7f0e),
                           QColor(0x9467bd), QColor(0x8c564b), QColor(0xe377c2), QColor(0x7f7f7f),
                           QColor(0xbcbd22), QColor(0x17becf)};

// Runs of printouts where the link has a number: [first, last) each.
std::vector<std::pair<int, int>> Pieces(const std::vector<std::optional<double>>& values) {
  std::vector<std::pair<int, int>> pieces;
  for (int p = 0; p < static_cast<int>(values.size());) {
    if (!values[static_cast<size_t>(p)]) {
      ++p;
      continue;
    }
    const int first = p;
    while (p < static_cast<int>(values.size()) && values[static_cast<size_t>(p)]) ++p;
    pieces.emplace_back(first, p);
  }
  return pieces;
}

// A step between the value lines of 1, 2 or 5 times a power of ten, at
// least 1 (the sums are whole), that gives about five lines.
double TickStep(double span) {
  for (double power = 1;; power *= 10)
    for (const double times : {1.0, 2.0, 5.0})
      if (span / (times * power) <= 6) return times * power;
}

}  // namespace

QString AxisLabel(const QString& title) {
  QString label = title.toHtmlEscaped();
  const qsizetype date = label.lastIndexOf(QStringLiteral(" ("));
  if (date > 0) label.replace(date, 1, QStringLiteral("<br>"));
  return label;
}

QString LinkLineName(const QString& link, const QString& direction) {
  return direction.isEmpty() ? link : link + ' ' + direction;
}

TrendChart::TrendChart(const TrendLens& lens, QWidget* parent)
    : SheetPanel(parent), sheet_(*lens.GetSheetModel()), table_(lens.TableXml()) {
  chart_ = new QChart;
  // Beside the lines: the height goes to the lines and the printouts' titles.
  chart_->legend()->setAlignment(Qt::AlignRight);
  chart_->setMargins(QMargins(4, 4, 4, 4));
  printouts_ = new QBarCategoryAxis(chart_);
  for (const QString& title : PrintoutTitles(sheet_.GetSheet(), table_)) printouts_->append(AxisLabel(title));
  // Titles in full, upright when many share the width.
  printouts_->setTruncateLabels(false);
  printouts_->setLabelsAngle(table_.printouts <= 8 ? 0 : -90);
  QFont small = printouts_->labelsFont();
  small.setPointSizeF(small.pointSizeF() * 0.9);
  printouts_->setLabelsFont(small);
  values_ = new QValueAxis(chart_);
  values_->setLabelFormat(QStringLiteral("%.0f"));
  values_->setTickType(QValueAxis::TicksDynamic);
  values_->setTickAnchor(0);
  chart_->addAxis(printouts_, Qt::AlignBottom);
  chart_->addAxis(values_, Qt::AlignLeft);
  view_ = new QChartView(chart_, this);
  view_->setRenderHint(QPainter::Antialiasing);
  note_ = new QLabel(this);
  note_->setContentsMargins(6, 2, 6, 0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(note_);
  layout->addWidget(view_, 1);
  ShowRows({});
}

QString TrendChart::Note() const { return note_->text(); }

void TrendChart::ShowRows(const std::vector<int>& rows) {
  chart_->removeAllSeries();
  links_.clear();
  low_ = 0, high_ = 0;
  QStringList blank;  // selected links without a number to draw
  int selected = 0;
  for (const int row : rows) {
    if (row < TrendTable::kFirstLinkRow) continue;
    if (selected++ >= kMostLinks) continue;
    if (!DrawLink(row, kColours[links_.size() % std::size(kColours)])) blank << LinkName(row);
  }
  const double step = TickStep(high_ - low_);
  const double bottom = std::floor(low_ / step) * step;
  values_->setRange(bottom, std::max(std::ceil(high_ / step) * step, bottom + step));
  values_->setTickInterval(step);
  QStringList notes;
  if (selected == 0) notes << QStringLiteral("Выделите тракты в таблице: здесь появится их ход по распечаткам.");
  if (selected > kMostLinks)
    notes << QStringLiteral("Показаны первые %1 из %2 выделенных трактов.").arg(kMostLinks).arg(selected);
  if (!blank.isEmpty()) notes << QStringLiteral("Нет ни одного числа (err или нет блока): %1.").arg(blank.join(", "));
  note_->setText(notes.join(' '));
  note_->setHidden(notes.isEmpty());
}

QString TrendChart::LinkName(int row) const {
  return LinkLineName(sheet_.Text(row, TrendTable::kLinkColumn), sheet_.Text(row, TrendTable::kDirectionColumn));
}

bool TrendChart::DrawLink(int row, const QColor& color) {
  const std::vector<std::optional<double>> values = TrendValues(sheet_.GetSheet(), table_, row);
  const std::vector<std::pair<int, int>> pieces = Pieces(values);
  if (pieces.empty()) return false;
  const QString name = LinkName(row);
  links_ << name;
  bool first = true;
  for (const auto& [from, to] : pieces) {
    auto* line = new QLineSeries;
    line->setName(name);
    line->setColor(color);
    // A piece of one printout is a point, not a line.
    line->setPointsVisible(true);
    line->setMarkerSize(4);
    for (int p = from; p < to; ++p) {
      const double value = *values[static_cast<size_t>(p)];
      line->append(p, value);
      low_ = std::min(low_, value);
      high_ = std::max(high_, value);
    }
    chart_->addSeries(line);
    line->attachAxis(printouts_);
    line->attachAxis(values_);
    for (QLegendMarker* marker : chart_->legend()->markers(line)) marker->setVisible(first);
    first = false;
  }
  return true;
}

}  // namespace results
