#include "platform/spreadsheet/view/FrozenTableView.h"

#include <QHeaderView>
#include <QScrollBar>

namespace spreadsheet::view {

namespace {

// A pane scrolls only with the main view: a current cell elsewhere must not
// scroll it away from the frozen rows or columns.
class Pane : public QTableView {
 public:
  using QTableView::QTableView;
  void scrollTo(const QModelIndex&, ScrollHint) override {}
};

}  // namespace

FrozenTableView::FrozenTableView(QWidget* parent) : QTableView(parent) {
  top_ = makePane();
  left_ = makePane();
  corner_ = makePane();
  top_->horizontalHeader()->hide();
  left_->verticalHeader()->hide();
  corner_->horizontalHeader()->hide();
  corner_->verticalHeader()->hide();
  // The panes scroll with the main view along their free direction.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, top_->horizontalScrollBar(), &QScrollBar::setValue);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, left_->verticalScrollBar(), &QScrollBar::setValue);
  // Widths and heights stay the same in every pane.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    top_->setColumnWidth(section, size);
    left_->setColumnWidth(section, size);
    corner_->setColumnWidth(section, size);
    placePanes();
  });
  connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    top_->setRowHeight(section, size);
    left_->setRowHeight(section, size);
    corner_->setRowHeight(section, size);
    placePanes();
  });
}

QTableView* FrozenTableView::makePane() {
  auto* pane = new Pane(this);
  pane->setFocusPolicy(Qt::NoFocus);
  pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pane->setHorizontalScrollMode(ScrollPerPixel);
  pane->setVerticalScrollMode(ScrollPerPixel);
  pane->setFrameShape(QFrame::NoFrame);
  pane->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  pane->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  pane->hide();
  return pane;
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
  // The main view scrolls by whole rows and columns, the panes follow by pixels.
  setHorizontalScrollMode(ScrollPerItem);
  setVerticalScrollMode(ScrollPerItem);
  placePanes();
}

void FrozenTableView::setFrozen(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  placePanes();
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
  const int frame = frameWidth();
  const int headerWidth = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
  const int headerHeight = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
  const QRect port = viewport()->geometry();
  const int width = frozenWidth(), height = frozenHeight();
  top_->setVisible(rows_ > 0);
  left_->setVisible(columns_ > 0);
  corner_->setVisible(rows_ > 0 && columns_ > 0);
  top_->verticalHeader()->setFixedWidth(headerWidth);
  left_->horizontalHeader()->setFixedHeight(headerHeight);
  top_->setGeometry(frame, frame + headerHeight, headerWidth + port.width(), height);
  left_->setGeometry(frame + headerWidth, frame, width, headerHeight + port.height());
  corner_->setGeometry(frame + headerWidth, frame + headerHeight, width, height);
  top_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  left_->verticalScrollBar()->setValue(verticalScrollBar()->value());
  top_->raise();
  left_->raise();
  corner_->raise();
}

void FrozenTableView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  placePanes();
}

void FrozenTableView::updateGeometries() {
  QTableView::updateGeometries();
  placePanes();
}

// Keys move the current cell out from under the frozen panes, as in a
// spreadsheet: the scrolling area starts right after them.
QModelIndex FrozenTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = QTableView::moveCursor(action, modifiers);
  if (!current.isValid()) return current;
  // With scrolling by whole items, a bar's value is the first row or column
  // in view; the frozen ones cover as many after it.
  QScrollBar* across = horizontalScrollBar();
  if (current.column() >= columns_ && current.column() - across->value() < columns_)
    across->setValue(current.column() - columns_);
  QScrollBar* down = verticalScrollBar();
  if (current.row() >= rows_ && current.row() - down->value() < rows_)
    down->setValue(current.row() - rows_);
  return current;
}

void FrozenTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  // Frozen cells are always in view; scrolling for them would hide others.
  if (index.row() < rows_ && index.column() < columns_) return;
  QTableView::scrollTo(index, hint);
}

}  // namespace spreadsheet::view
