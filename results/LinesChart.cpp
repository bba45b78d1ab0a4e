#include "results/LinesChart.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace results {

namespace {

// Colours told apart at a glance, in the order the lines are drawn.
const QColor kColours[] = {QColor(0x1f77b4), QColor(0xd62728), QColor(0x2ca02c), QColor(0xff7f0e),
                           QColor(0x9467bd), QColor(0x8c564b), QColor(0xe377c2), QColor(0x7f7f7f),
                           QColor(0xbcbd22), QColor(0x17becf)};

// The chart's height the turned titles cannot have: its margins, the room
// above the plot, the ticks and the gap to the titles.
constexpr int kAboveTitles = 48;

// Runs of categories where the line has a value: [first, last) each.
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

// A title's lines as the axis shows them: its name, then the date and time
// in brackets that tell titles of one name apart.
QStringList TitleLines(const QString& title) {
  const qsizetype date = title.lastIndexOf(QStringLiteral(" ("));
  if (date <= 0) return {title};
  return {title.left(date), title.mid(date + 1)};
}

// The axis takes each category once: labels made equal by shortening are
// told apart by zero-width spaces.
QStringList Unique(QStringList labels) {
  for (int i = 0; i < labels.size(); ++i)
    while (labels.indexOf(labels[i]) < i) labels[i] += QChar(0x200B);
  return labels;
}

}  // namespace

QString AxisLabel(const QString& title) {
  QStringList lines = TitleLines(title);
  for (QString& line : lines) line = line.toHtmlEscaped();
  return lines.join(QStringLiteral("<br>"));
}

LinesChart::LinesChart(QWidget* parent) : QWidget(parent) {
  chart_ = new QChart;
  // The legend is a list of its own beside the chart, which scrolls.
  chart_->legend()->hide();
  chart_->setMargins(QMargins(4, 4, 4, 4));
  categories_ = new QBarCategoryAxis(chart_);
  categories_->setTruncateLabels(false);
  QFont small = categories_->labelsFont();
  small.setPointSizeF(small.pointSizeF() * 0.9);
  categories_->setLabelsFont(small);
  values_ = new QValueAxis(chart_);
  values_->setLabelFormat(QStringLiteral("%.0f"));
  values_->setTickType(QValueAxis::TicksDynamic);
  values_->setTickAnchor(0);
  chart_->addAxis(categories_, Qt::AlignBottom);
  chart_->addAxis(values_, Qt::AlignLeft);
  view_ = new QChartView(chart_, this);
  view_->setRenderHint(QPainter::Antialiasing);
  view_->viewport()->installEventFilter(this);
  legend_ = new QListWidget(this);
  legend_->setFrameShape(QFrame::NoFrame);
  legend_->setSelectionMode(QAbstractItemView::NoSelection);
  legend_->setFocusPolicy(Qt::NoFocus);
  legend_->setMaximumWidth(240);
  legend_->setTextElideMode(Qt::ElideRight);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_, 1);
  layout->addWidget(legend_);
  // The titles are fitted to the room the plot gets, whenever it changes.
  connect(chart_, &QChart::plotAreaChanged, this, [this] { FitTitles(); }, Qt::QueuedConnection);
}

void LinesChart::SetTitles(const QStringList& titles) {
  Clear();
  titles_ = titles;
  QStringList labels;
  for (const QString& title : titles) labels << AxisLabel(title);
  categories_->setCategories(Unique(labels));
  FitTitles();
}

void LinesChart::Clear() {
  chart_->removeAllSeries();
  legend_->clear();
  low_ = 0, high_ = 0;
}

bool LinesChart::AddLine(const QString& name, const std::vector<std::optional<double>>& values) {
  const std::vector<std::pair<int, int>> pieces = Pieces(values);
  if (pieces.empty()) return false;
  const QColor color = kColours[static_cast<size_t>(legend_->count()) % std::size(kColours)];
  for (const auto& [from, to] : pieces) {
    auto* line = new QLineSeries;
    line->setName(name);
    line->setColor(color);
    // A piece of one value is a point, not a line.
    line->setPointsVisible(true);
    line->setMarkerSize(4);
    for (int p = from; p < to; ++p) {
      const double value = *values[static_cast<size_t>(p)];
      line->append(p, value);
      low_ = std::min(low_, value);
      high_ = std::max(high_, value);
    }
    chart_->addSeries(line);
    line->attachAxis(categories_);
    line->attachAxis(values_);
  }
  QPixmap swatch(14, 14);
  swatch.fill(color);
  auto* entry = new QListWidgetItem(QIcon(swatch), name, legend_);
  entry->setToolTip(name);
  return true;
}

void LinesChart::FitValues() {
  const double step = TickStep(high_ - low_);
  const double bottom = std::floor(low_ / step) * step;
  const double top = std::max(std::ceil(high_ / step) * step, bottom + step);
  // The axis makes a label a step at once: the larger step goes first, so
  // that the range between never holds thousands of them.
  if (step >= values_->tickInterval()) {
    values_->setTickInterval(step);
    values_->setRange(bottom, top);
  } else {
    values_->setRange(bottom, top);
    values_->setTickInterval(step);
  }
}

// Whole and upright when the widest line of a title fits its category's
// width; else turned, two lines, one (the part that tells titles apart),
// then one every few categories. Only a turned line longer than half the
// chart's height is shortened: the plot keeps the other half.
void LinesChart::FitTitles() {
  const QRectF plot = chart_->plotArea();
  // Before the chart has its room the titles stay whole, as set.
  if (titles_.isEmpty() || plot.width() < 1 || !view_->isVisible()) return;
  const QFontMetrics metrics(categories_->labelsFont());
  const double pitch = plot.width() / titles_.size();
  int widest = 0;
  for (const QString& title : titles_)
    for (const QString& line : TitleLines(title)) widest = std::max(widest, metrics.horizontalAdvance(line));
  const bool upright = widest + 8 <= pitch;
  QStringList labels;
  if (upright) {
    for (const QString& title : titles_) labels << AxisLabel(title);
  } else {
    const int height = metrics.height() + 2;
    const int lines = std::max(1, std::min(2, static_cast<int>(pitch / height)));
    const int every = std::max(1, static_cast<int>(std::ceil(height / pitch)));
    // The axis hides a title that sticks out past the plot's left edge, so
    // the first one shown stands where its width has room.
    const int first = std::max(0, static_cast<int>(std::ceil(lines * height / (2 * pitch) - 0.5))) % every;
    const int longest = std::max(40, (view_->height() - kAboveTitles) / 2);
    for (int i = 0; i < titles_.size(); ++i) {
      QStringList shown = TitleLines(titles_[i]);
      if (shown.size() > lines) shown = QStringList{shown.back()};
      for (QString& line : shown) line = metrics.elidedText(line, Qt::ElideMiddle, longest).toHtmlEscaped();
      // The axis drops a null category: a title left out is a zero-width space.
      labels << (i % every == first ? shown.join(QStringLiteral("<br>")) : QString(QChar(0x200B)));
    }
  }
  labels = Unique(labels);
  categories_->setLabelsAngle(upright ? 0 : -90);
  if (labels != categories_->categories()) categories_->setCategories(labels);
}

QString LinesChart::TitleAt(const QPoint& point) const {
  const QRectF plot = chart_->plotArea();
  const QPointF at = chart_->mapFromScene(view_->mapToScene(point));
  if (titles_.isEmpty() || at.x() < plot.left() || at.x() >= plot.right() || at.y() < plot.top()) return {};
  const int index = static_cast<int>((at.x() - plot.left()) / (plot.width() / titles_.size()));
  return titles_.value(std::clamp(index, 0, static_cast<int>(titles_.size()) - 1));
}

bool LinesChart::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString title = TitleAt(help->pos());
    if (title.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), title, view_->viewport());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace results
