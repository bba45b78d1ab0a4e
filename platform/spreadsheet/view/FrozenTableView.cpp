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

// Where Ctrl+arrow goes from `from`, a step being (down, across): to the
// end of the run of filled cells it stands in, else to the next filled
// cell, else to the table's edge.
QModelIndex DataEdge(const QModelIndex& from, int down, int across) {
  const QAbstractItemModel* model = from.model();
  const QModelIndex parent = from.parent();
  const int rows = model->rowCount(parent), columns = model->columnCount(parent);
  const auto inside = [&](int row, int column) { return row >= 0 && column >= 0 && row < rows && column < columns; };
  const auto filled = [&](int row, int column) { return !model->index(row, column, parent).data().toString().isEmpty(); };
  int row = from.row(), column = from.column();
  if (!inside(row + down, column + across)) return from;
  if (filled(row, column) && filled(row + down, column + across)) {
    while (inside(row + down, column + across) && filled(row + down, column + across)) row += down, column += across;
  } else {
    do row += down, column += across;
    while (!filled(row, column) && inside(row + down, column + across));
  }
  return model->index(row, column, parent);
}

}  // namespace

// One direction of scrolling: its bar, where its scrolled part may start,
// and the pixels beside the frozen panes that show it.
struct FrozenTableView::Axis {
  QScrollBar* bar;
  SectionEdges edges;
  int room;
};

FrozenTableView::Axis FrozenTableView::axis(Qt::Orientation orientation) const {
  if (orientation == Qt::Horizontal)
    return {horizontalScrollBar(), SectionEdges(*horizontalHeader(), columns_), viewport()->width() - frozenWidth()};
  return {verticalScrollBar(), SectionEdges(*verticalHeader(), rows_), viewport()->height() - frozenHeight()};
}

FrozenTableView::FrozenTableView(QWidget* parent) : QTableView(parent) {
  top_ = makePane();
  left_ = makePane();
  corner_ = makePane();
  top_->horizontalHeader()->hide();
  left_->verticalHeader()->hide();
  corner_->horizontalHeader()->hide();
  corner_->verticalHeader()->hide();
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerPixel);
  // The frozen columns' titles are drawn by their pane, over the main ones.
  takeTitleClicks(this);
  takeTitleClicks(left_);
  // A bar's own steps, pages and drags stop at a section's edge before they scroll.
  for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
    QScrollBar* bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    connect(bar, &QAbstractSlider::actionTriggered, this,
            [this, orientation](int action) { snapAction(orientation, action); });
  }
  // Widths and heights stay the same in every pane.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    for (QTableView* pane : {top_, left_, corner_}) pane->setColumnWidth(section, size);
    placePanes();
  });
  connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    for (QTableView* pane : {top_, left_, corner_}) pane->setRowHeight(section, size);
    placePanes();
  });
}

// The panes call back into the view as they hide, as a shown view closes:
// they go while it is whole, and it knows them no more as they go.
FrozenTableView::~FrozenTableView() {
  QTableView* panes[] = {corner_, left_, top_};
  corner_ = left_ = top_ = nullptr;
  for (QTableView* pane : panes) delete pane;
}

QTableView* FrozenTableView::makePane() {
  auto* pane = new Pane(this, [this] { followScrolling(); });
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

void FrozenTableView::takeTitleClicks(QTableView* view) {
  QHeaderView* titles = view->horizontalHeader();
  // A table view selects a column when its title is pressed or dragged over.
  disconnect(titles, &QHeaderView::sectionPressed, view, &QTableView::selectColumn);
  disconnect(titles, SIGNAL(sectionPressed(int)), view, SLOT(selectColumn(int)));
  disconnect(titles, SIGNAL(sectionEntered(int)), view, SLOT(_q_selectColumn(int)));
  titles->setSectionsClickable(true);
  titles->setSortIndicatorShown(true);
  titles->setSortIndicator(-1, Qt::DescendingOrder);
  connect(titles, &QHeaderView::sectionClicked, this, &FrozenTableView::columnTitleClicked);
}

void FrozenTableView::showSortedColumn(int column, Qt::SortOrder order) {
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
  placePanes();
}

void FrozenTableView::setFrozen(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  updateGeometries();
}

int FrozenTableView::frozenWidth() const {
  int width = 0;
  for (int c = 0; c < columns_ && model() && c < model()->columnCount(); ++c) width += columnWidth(c);
  return width;
}

int FrozenTableView::frozenHeight() const {
  int height = 0;
  for (int r = 0; r < rows_ && model() && r < model()->rowCount(); ++r) height += rowHeight(r);
  return height;
}

void FrozenTableView::placePanes() {
  const int headerWidth = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
  const int headerHeight = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
  const QRect port = viewport()->geometry();
  const int width = frozenWidth(), height = frozenHeight();
  top_->setVisible(rows_ > 0);
  left_->setVisible(columns_ > 0);
  corner_->setVisible(rows_ > 0 && columns_ > 0);
  top_->verticalHeader()->setFixedWidth(headerWidth);
  left_->horizontalHeader()->setFixedHeight(headerHeight);
  // Each pane's cells start where the main view's do.
  top_->setGeometry(port.x() - headerWidth, port.y(), headerWidth + port.width(), height);
  left_->setGeometry(port.x(), port.y() - headerHeight, width, headerHeight + port.height());
  corner_->setGeometry(port.x(), port.y(), width, height);
  followScrolling();
  top_->raise();
  left_->raise();
  corner_->raise();
}

void FrozenTableView::followScrolling() {
  if (!corner_) return;  // the panes are still being made
  Follow(top_->horizontalScrollBar(), horizontalScrollBar());
  Follow(left_->verticalScrollBar(), verticalScrollBar());
  // The frozen parts themselves never scroll.
  top_->verticalScrollBar()->setValue(0);
  left_->horizontalScrollBar()->setValue(0);
  corner_->verticalScrollBar()->setValue(0);
  corner_->horizontalScrollBar()->setValue(0);
}

// Whatever set a bar, the scrolled part starts with a whole section: the
// next one when it moved forward, so that a small step still moves.
void FrozenTableView::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  if (dx) snapBar(Qt::Horizontal, dx < 0);
  if (dy) snapBar(Qt::Vertical, dy < 0);
  followScrolling();
}

void FrozenTableView::snapBar(Qt::Orientation orientation, bool forward) {
  const Axis a = axis(orientation);
  const int value = a.bar->value();
  a.bar->setValue(forward ? a.edges.ceil(value) : a.edges.floor(value));
}

// Before the bar takes a value of its own: a step is a section, a page the
// sections in view, a drag the nearest edge, so the slider follows the mouse.
void FrozenTableView::snapAction(Qt::Orientation orientation, int action) {
  const Axis a = axis(orientation);
  const int from = a.bar->value(), to = a.bar->sliderPosition();
  int snapped = a.edges.toward(from, to);
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: snapped = a.edges.step(from, 1); break;
    case QAbstractSlider::SliderSingleStepSub: snapped = a.edges.step(from, -1); break;
    case QAbstractSlider::SliderPageStepAdd: snapped = a.edges.page(from, a.room, true); break;
    case QAbstractSlider::SliderPageStepSub: snapped = a.edges.page(from, a.room, false); break;
    case QAbstractSlider::SliderMove:
      if (a.bar->isSliderDown()) snapped = a.edges.nearest(to);
      break;
    default: break;
  }
  a.bar->setSliderPosition(std::min(snapped, a.bar->maximum()));
}

// The range ends where the last section is whole in view, on an edge too;
// the first section in view stays first when it can.
void FrozenTableView::fitBar(Qt::Orientation orientation, int was) {
  const Axis a = axis(orientation);
  a.bar->setPageStep(std::max(a.room, 1));
  a.bar->setRange(0, a.edges.last(a.room));
  a.bar->setValue(std::min(a.edges.floor(was), a.bar->maximum()));
}

void FrozenTableView::scrollSections(Qt::Orientation orientation, int sections) {
  const Axis a = axis(orientation);
  a.bar->setValue(std::min(a.edges.step(a.bar->value(), sections), a.bar->maximum()));
}

void FrozenTableView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  placePanes();
}

void FrozenTableView::updateGeometries() {
  const int across = horizontalScrollBar()->value(), down = verticalScrollBar()->value();
  QTableView::updateGeometries();
  fitBar(Qt::Horizontal, across);
  fitBar(Qt::Vertical, down);
  placePanes();
}

QModelIndex FrozenTableView::indexAt(const QPoint& point) const {
  if (!model()) return {};
  const int row = rows_ > 0 && point.y() < frozenHeight() ? FrozenSectionAt(verticalHeader(), point.y(), rows_)
                                                          : rowAt(point.y());
  const int column = columns_ > 0 && point.x() < frozenWidth()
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

// Shown in the scrolling area, which starts where the panes end; a frozen
// row or column keeps its own direction still.
void FrozenTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid()) return;
  if (index.column() >= columns_) {
    const Axis a = axis(Qt::Horizontal);
    a.bar->setValue(a.edges.show(a.bar->value(), index.column(), a.room, hint));
  }
  if (index.row() >= rows_) {
    const Axis a = axis(Qt::Vertical);
    a.bar->setValue(a.edges.show(a.bar->value(), index.row(), a.room, hint));
  }
}

QModelIndex FrozenTableView::cell(int row, int column) const {
  const int rows = model()->rowCount(rootIndex()), columns = model()->columnCount(rootIndex());
  return model()->index(std::clamp(row, 0, rows - 1), std::clamp(column, 0, columns - 1), rootIndex());
}

QModelIndex FrozenTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = currentIndex();
  if (!model() || !current.isValid()) return QTableView::moveCursor(action, modifiers);
  if (action == MovePageDown || action == MovePageUp) return pageCursor(action, modifiers);
  if (!(modifiers & Qt::ControlModifier)) return QTableView::moveCursor(action, modifiers);
  QModelIndex target;
  switch (action) {
    case MoveHome: target = cell(rows_, columns_); break;
    case MoveEnd: target = cell(model()->rowCount(rootIndex()) - 1, model()->columnCount(rootIndex()) - 1); break;
    case MoveUp: target = DataEdge(current, -1, 0); break;
    case MoveDown: target = DataEdge(current, 1, 0); break;
    case MoveLeft: target = DataEdge(current, 0, -1); break;
    case MoveRight: target = DataEdge(current, 0, 1); break;
    default: return QTableView::moveCursor(action, modifiers);
  }
  // Shown even when the cursor stands there already, as after a scroll away.
  scrollTo(target);
  return target;
}

// The view moves a page of scrolled rows and the cursor with it, to the
// same place on the screen; a cursor in the frozen rows pages as usual.
QModelIndex FrozenTableView::pageCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = currentIndex();
  if (current.row() < rows_) return QTableView::moveCursor(action, modifiers);
  const bool forward = action == MovePageDown;
  const Axis a = axis(Qt::Vertical);
  const int from = a.bar->value();
  a.bar->setValue(a.edges.page(from, a.room, forward));
  const int moved = a.bar->value() - from;
  if (moved == 0) return cell(forward ? model()->rowCount(rootIndex()) - 1 : rows_, current.column());
  return cell(a.edges.sectionAt(a.edges.of(current.row()) + moved), current.column());
}

void FrozenTableView::wheelEvent(QWheelEvent* event) {
  const QPoint turn = event->angleDelta();
  const bool sideways = (event->modifiers() & Qt::ShiftModifier) || std::abs(turn.x()) > std::abs(turn.y());
  const int eighths = sideways && turn.x() ? turn.x() : turn.y();
  int& rest = sideways ? wheelRest_.rx() : wheelRest_.ry();
  if ((rest < 0) != (eighths < 0)) rest = 0;  // turned back: what was left goes
  rest += eighths * QApplication::wheelScrollLines();
  const int sections = rest / 120;  // a notch is 120 eighths of a degree
  rest -= sections * 120;
  // Turned away from the user, the wheel goes back toward the table's start.
  if (sections) scrollSections(sideways ? Qt::Horizontal : Qt::Vertical, -sections);
  event->accept();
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
