// How the frozen view moves: its bars stop at whole columns and rows beside
// the panes, and the keys and the wheel move as a spreadsheet program's do.
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "platform/spreadsheet/view/FrozenTableView.h"

namespace spreadsheet::view {

namespace {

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

// Whatever set a bar, the scrolled part starts with a whole section: the
// next one when it moved forward, so that a small step still moves.
void FrozenTableView::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  if (dx) SnapBar(Qt::Horizontal, dx < 0);
  if (dy) SnapBar(Qt::Vertical, dy < 0);
  FollowScrolling();
}

void FrozenTableView::SnapBar(Qt::Orientation orientation, bool forward) {
  const Axis a = GetAxis(orientation);
  const int value = a.bar->value();
  a.bar->setValue(forward ? a.edges.Ceil(value) : a.edges.Floor(value));
}

// Before the bar takes a value of its own: a step is a section, a page the
// sections in view, a drag the nearest edge, so the slider follows the mouse.
void FrozenTableView::SnapAction(Qt::Orientation orientation, int action) {
  const Axis a = GetAxis(orientation);
  const int from = a.bar->value(), to = a.bar->sliderPosition();
  int snapped = a.edges.Toward(from, to);
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: snapped = a.edges.Step(from, 1); break;
    case QAbstractSlider::SliderSingleStepSub: snapped = a.edges.Step(from, -1); break;
    case QAbstractSlider::SliderPageStepAdd: snapped = a.edges.PageStep(from, a.room, true); break;
    case QAbstractSlider::SliderPageStepSub: snapped = a.edges.PageStep(from, a.room, false); break;
    case QAbstractSlider::SliderMove:
      if (a.bar->isSliderDown()) snapped = a.edges.Nearest(to);
      break;
    default: break;
  }
  a.bar->setSliderPosition(std::min(snapped, a.bar->maximum()));
}

// The range ends where the last section is whole in view, on an edge too;
// the first section in view stays first when it can.
void FrozenTableView::FitBar(Qt::Orientation orientation, int was) {
  const Axis a = GetAxis(orientation);
  a.bar->setPageStep(std::max(a.room, 1));
  a.bar->setRange(0, a.edges.Last(a.room));
  a.bar->setValue(std::min(a.edges.Floor(was), a.bar->maximum()));
}

void FrozenTableView::ScrollSections(Qt::Orientation orientation, int sections) {
  const Axis a = GetAxis(orientation);
  a.bar->setValue(std::min(a.edges.Step(a.bar->value(), sections), a.bar->maximum()));
}

// Shown in the scrolling area, which starts where the panes end; a frozen
// row or column keeps its own direction still.
void FrozenTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid()) return;
  if (index.column() >= columns_) {
    const Axis a = GetAxis(Qt::Horizontal);
    a.bar->setValue(a.edges.Show(a.bar->value(), index.column(), a.room, hint));
  }
  if (index.row() >= rows_) {
    const Axis a = GetAxis(Qt::Vertical);
    a.bar->setValue(a.edges.Show(a.bar->value(), index.row(), a.room, hint));
  }
}

QModelIndex FrozenTableView::GetCell(int row, int column) const {
  const int rows = model()->rowCount(rootIndex()), columns = model()->columnCount(rootIndex());
  return model()->index(std::clamp(row, 0, rows - 1), std::clamp(column, 0, columns - 1), rootIndex());
}

QModelIndex FrozenTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = currentIndex();
  if (!model() || !current.isValid()) return QTableView::moveCursor(action, modifiers);
  if (action == MovePageDown || action == MovePageUp) return PageCursor(action, modifiers);
  if (!(modifiers & Qt::ControlModifier)) return QTableView::moveCursor(action, modifiers);
  QModelIndex target;
  switch (action) {
    case MoveHome: target = GetCell(rows_, columns_); break;
    case MoveEnd: target = GetCell(model()->rowCount(rootIndex()) - 1, model()->columnCount(rootIndex()) - 1); break;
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

QItemSelectionModel::SelectionFlags FrozenTableView::selectionCommand(const QModelIndex& index,
                                                                     const QEvent* event) const {
  if (event && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers held = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    const bool jump = key->key() == Qt::Key_Home || key->key() == Qt::Key_End || key->key() == Qt::Key_Up ||
                      key->key() == Qt::Key_Down || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right;
    if (held == Qt::ControlModifier && jump) return QItemSelectionModel::ClearAndSelect;
    if (held == (Qt::ControlModifier | Qt::ShiftModifier) && jump) return QItemSelectionModel::SelectCurrent;
  }
  return QTableView::selectionCommand(index, event);
}

void FrozenTableView::keyPressEvent(QKeyEvent* event) {
  const QModelIndex current = currentIndex();
  const Qt::KeyboardModifiers held = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
  const bool row = held == Qt::ShiftModifier, column = held == Qt::ControlModifier;
  if (event->key() != Qt::Key_Space || !current.isValid() || !model() || !(row || column))
    return QTableView::keyPressEvent(event);
  const int rows = model()->rowCount(rootIndex()), columns = model()->columnCount(rootIndex());
  const QModelIndex first = row ? GetCell(current.row(), 0) : GetCell(0, current.column());
  const QModelIndex last = row ? GetCell(current.row(), columns - 1) : GetCell(rows - 1, current.column());
  selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
  event->accept();
}

// The view moves a page of scrolled rows and the cursor with it, to the
// same place on the screen; a cursor in the frozen rows pages as usual.
QModelIndex FrozenTableView::PageCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = currentIndex();
  if (current.row() < rows_) return QTableView::moveCursor(action, modifiers);
  const bool forward = action == MovePageDown;
  const Axis a = GetAxis(Qt::Vertical);
  const int from = a.bar->value();
  a.bar->setValue(a.edges.PageStep(from, a.room, forward));
  const int moved = a.bar->value() - from;
  if (moved == 0) return GetCell(forward ? model()->rowCount(rootIndex()) - 1 : rows_, current.column());
  return GetCell(a.edges.SectionAt(a.edges.Of(current.row()) + moved), current.column());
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
  if (sections) ScrollSections(sideways ? Qt::Horizontal : Qt::Vertical, -sections);
  event->accept();
}

}  // namespace spreadsheet::view
