#include "platform/spreadsheet/view/FrozenTableView.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/spreadsheet/view/SectionEdges.h"
#include "platform/spreadsheet/view/SortArrowStyle.h"

namespace spreadsheet::view {

namespace {

// The current cell's frame, drawn with the focus or without and over a
// selection too: the user always sees where the keys move from.
void DrawCurrentCell(QTableView& view) {
  const QModelIndex current = view.currentIndex();
  const QRect cell = current.isValid() ? view.visualRect(current) : QRect();
  if (cell.isEmpty()) return;
  QPainter painter(view.viewport());
  painter.setPen(QPen(view.palette().color(QPalette::Text), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(cell).adjusted(1, 1, -1, -1));
}

// A pane scrolls only with the main view: a current cell elsewhere must not
// scroll it away from the frozen rows or columns, and a layout of its own
// must not leave it at another offset.
class Pane : public QTableView {
 public:
  Pane(FrozenTableView* owner, std::function<void()> follow)
      : QTableView(owner), follow_(std::move(follow)) {}
  void scrollTo(const QModelIndex&, ScrollHint) override {}

 protected:
  void updateGeometries() override {
    QTableView::updateGeometries();
    follow_();
  }
  void paintEvent(QPaintEvent* event) override {
    QTableView::paintEvent(event);
    DrawCurrentCell(*this);
  }

 private:
  std::function<void()> follow_;
};

// The frozen section under `position`, counted from the unscrolled start.
int FrozenSectionAt(const QHeaderView* header, int position, int count) {
  for (int section = 0; section < count; ++section)
    if (position < header->sectionPosition(section) + header->sectionSize(section)) return section;
  return count - 1;
}

void Follow(QScrollBar* pane, const QScrollBar* main) {
  // The pane's own range may lag behind a resize; it must not clamp the offset.
  if (pane->maximum() < main->value()) pane->setMaximum(main->value());
  pane->setValue(main->value());
}

}  // namespace

FrozenTableView::Axis FrozenTableView::GetAxis(Qt::Orientation orientation) const {
  if (orientation == Qt::Horizontal)
    return {horizontalScrollBar(), SectionEdges(*horizontalHeader(), columns_), viewport()->width() - FrozenWidth()};
  return {verticalScrollBar(), SectionEdges(*verticalHeader(), rows_), viewport()->height() - FrozenHeight()};
}

FrozenTableView::FrozenTableView(QWidget* parent) : QTableView(parent) {
  top_ = MakePane();
  left_ = MakePane();
  corner_ = MakePane();
  top_->horizontalHeader()->hide();
  left_->verticalHeader()->hide();
  corner_->horizontalHeader()->hide();
  corner_->verticalHeader()->hide();
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerPixel);
  // The frozen columns' titles are drawn by their pane, over the main ones.
  TakeTitleClicks(this);
  TakeTitleClicks(left_);
  // A bar's own steps, pages and drags stop at a section's edge before they scroll.
  for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
    QScrollBar* bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    connect(bar, &QAbstractSlider::actionTriggered, this,
            [this, orientation](int action) { SnapAction(orientation, action); });
  }
  // Widths and heights stay the same in every pane.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    for (QTableView* pane : {top_, left_, corner_}) pane->setColumnWidth(section, size);
    PlacePanes();
  });
  connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    for (QTableView* pane : {top_, left_, corner_}) pane->setRowHeight(section, size);
    PlacePanes();
  });
}

// The panes call back into the view as they hide, as a shown view closes:
// they go while it is whole, and it knows them no more as they go.
FrozenTableView::~FrozenTableView() {
  QTableView* panes[] = {corner_, left_, top_};
  corner_ = left_ = top_ = nullptr;
  for (QTableView* pane : panes) delete pane;
}

QTableView* FrozenTableView::MakePane() {
  auto* pane = new Pane(this, [this] { FollowScrolling(); });
  pane->setFocusPolicy(Qt::NoFocus);
  pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pane->setHorizontalScrollMode(ScrollPerPixel);
  pane->setVerticalScrollMode(ScrollPerPixel);
  pane->setFrameShape(QFrame::NoFrame);
  pane->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  pane->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  pane->viewport()->installEventFilter(this);
  pane->hide();
  return pane;
}

void FrozenTableView::TakeTitleClicks(QTableView* view) {
  QHeaderView* titles = view->horizontalHeader();
  // A table view selects a column when its title is pressed or dragged over.
  disconnect(titles, &QHeaderView::sectionPressed, view, &QTableView::selectColumn);
  disconnect(titles, SIGNAL(sectionPressed(int)), view, SLOT(selectColumn(int)));
  disconnect(titles, SIGNAL(sectionEntered(int)), view, SLOT(_q_selectColumn(int)));
  titles->setSectionsClickable(true);
  titles->setSortIndicatorShown(true);
  if (!sortArrows_) {
    sortArrows_ = new SortArrowStyle;
    sortArrows_->setParent(this);
  }
  titles->setStyle(sortArrows_);
  titles->setSortIndicator(-1, Qt::DescendingOrder);
  connect(titles, &QHeaderView::sectionClicked, this, &FrozenTableView::ColumnTitleClicked);
}

void FrozenTableView::ShowSortedColumn(int column, Qt::SortOrder order) {
  for (QTableView* view : {static_cast<QTableView*>(this), left_}) view->horizontalHeader()->setSortIndicator(column, order);
}

void FrozenTableView::setModel(QAbstractItemModel* model) {
  QTableView::setModel(model);
  for (QTableView* pane : {top_, left_, corner_}) {
    // Sizes set later follow through sectionResized; the defaults come now,
    // since setting them resets every section.
    pane->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    pane->horizontalHeader()->setDefaultSectionSize(horizontalHeader()->defaultSectionSize());
    pane->setModel(model);
    pane->setSelectionModel(selectionModel());
    pane->setEditTriggers(editTriggers());
    pane->setSelectionMode(selectionMode());
  }
  PlacePanes();
}

void FrozenTableView::SetFrozen(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  updateGeometries();
}

int FrozenTableView::FrozenWidth() const {
  int width = 0;
  for (int c = 0; c < columns_ && model() && c < model()->columnCount(); ++c) width += columnWidth(c);
  return width;
}

int FrozenTableView::FrozenHeight() const {
  int height = 0;
  for (int r = 0; r < rows_ && model() && r < model()->rowCount(); ++r) height += rowHeight(r);
  return height;
}

void FrozenTableView::PlacePanes() {
  const int headerWidth = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
  const int headerHeight = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
  const QRect port = viewport()->geometry();
  const int width = FrozenWidth(), height = FrozenHeight();
  top_->setVisible(rows_ > 0);
  left_->setVisible(columns_ > 0);
  corner_->setVisible(rows_ > 0 && columns_ > 0);
  top_->verticalHeader()->setFixedWidth(headerWidth);
  left_->horizontalHeader()->setFixedHeight(headerHeight);
  // Each pane's cells start where the main view's do.
  top_->setGeometry(port.x() - headerWidth, port.y(), headerWidth + port.width(), height);
  left_->setGeometry(port.x(), port.y() - headerHeight, width, headerHeight + port.height());
  corner_->setGeometry(port.x(), port.y(), width, height);
  FollowScrolling();
  top_->raise();
  left_->raise();
  corner_->raise();
}

void FrozenTableView::FollowScrolling() {
  if (!corner_) return;  // the panes are still being made
  Follow(top_->horizontalScrollBar(), horizontalScrollBar());
  Follow(left_->verticalScrollBar(), verticalScrollBar());
  // The frozen parts themselves never scroll.
  top_->verticalScrollBar()->setValue(0);
  left_->horizontalScrollBar()->setValue(0);
  corner_->verticalScrollBar()->setValue(0);
  corner_->horizontalScrollBar()->setValue(0);
}

void FrozenTableView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  PlacePanes();
}

void FrozenTableView::updateGeometries() {
  const int across = horizontalScrollBar()->value(), down = verticalScrollBar()->value();
  QTableView::updateGeometries();
  FitBar(Qt::Horizontal, across);
  FitBar(Qt::Vertical, down);
  PlacePanes();
}

QModelIndex FrozenTableView::indexAt(const QPoint& point) const {
  if (!model()) return {};
  const int row = rows_ > 0 && point.y() < FrozenHeight() ? FrozenSectionAt(verticalHeader(), point.y(), rows_)
                                                          : rowAt(point.y());
  const int column = columns_ > 0 && point.x() < FrozenWidth()
                         ? FrozenSectionAt(horizontalHeader(), point.x(), columns_)
                         : columnAt(point.x());
  if (row < 0 || column < 0) return {};
  return model()->index(row, column, rootIndex());
}

QRect FrozenTableView::visualRect(const QModelIndex& index) const {
  QRect rect = QTableView::visualRect(index);
  if (!index.isValid() || rect.isEmpty()) return rect;
  if (index.row() < rows_) rect.moveTop(verticalHeader()->sectionPosition(index.row()));
  if (index.column() < columns_) rect.moveLeft(horizontalHeader()->sectionPosition(index.column()));
  return rect;
}

void FrozenTableView::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  DrawCurrentCell(*this);
}

// What the panes are given is the main view's to answer, at the same place
// in its own viewport.
bool FrozenTableView::eventFilter(QObject* watched, QEvent* event) {
  const bool pane = corner_ && (watched == top_->viewport() || watched == left_->viewport() ||
                                watched == corner_->viewport());
  if (!pane) return QTableView::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      QMouseEvent forwarded(mouse->type(), viewport()->mapFromGlobal(mouse->globalPosition()),
                            mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers());
      QApplication::sendEvent(viewport(), &forwarded);
      return true;
    }
    case QEvent::Wheel: {
      const auto* wheel = static_cast<QWheelEvent*>(event);
      QWheelEvent forwarded(viewport()->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                            wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                            wheel->phase(), wheel->inverted());
      QApplication::sendEvent(viewport(), &forwarded);
      return true;
    }
    default: return QTableView::eventFilter(watched, event);
  }
}

}  // namespace spreadsheet::view
