/*
 * Builds a table larger than its view, scrolls it in many ways and checks that the frozen panes
 * and the main view still agree. Table sets up the view, Moves() lists the ways to scroll together
 * with each one's own checks, and the Expect functions hold the checks that can follow a scroll.
 * Positions are in viewport pixels, measured from PanesEdge(), where the frozen part ends. The
 * moves count from Table's starting state, the cursor at row 3, column 2 and nothing scrolled, so
 * each needs a fresh Table.
 */
#pragma once
// What the scrolling tests share: where the scrolled part begins, whether
// cells are whole in view beside the frozen panes, a table larger than its
// view and the ways to scroll it.
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QWheelEvent>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "tests/support/QtTestMain.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowChecks.h"
#include "tasks/ConversionTask.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "platform/spreadsheet/view/FrozenTableView.h"
#include "platform/spreadsheet/view/WorkbookWindow.h"
#include "tests/support/ScriptedPort.h"

using spreadsheet::view::FrozenTableView;

// Indexes count from 0, so the far corner is row 199, column 39.
constexpr int kRows = 200, kColumns = 40;
constexpr int kWide = 20;  // wider than the room beside the panes

// Where the scrolled part of the view begins: the frozen columns' right
// edge and the frozen rows' bottom, in the viewport.
inline QPoint PanesEdge(const FrozenTableView& view) {
  return {view.FrozenColumnsView()->width(), view.FrozenRowsView()->height()};
}

// columnAt() gives -1 when no column lies at that x, and so does rowAt() for rows; callers have to
// allow for it.
inline int FirstScrolledColumn(const FrozenTableView& view) { return view.columnAt(PanesEdge(view).x()); }
inline int FirstScrolledRow(const FrozenTableView& view) { return view.rowAt(PanesEdge(view).y()); }

// Whether the scrolled part starts with a whole column at the frozen
// columns' right edge and a whole row under the frozen rows, and every pane
// draws each row and column where the main view does, the frozen ones at
// their unscrolled places.
inline void ExpectWholeBesidePanes(const FrozenTableView& view, const QString& when) {
  // Lets pending layout and scroll events finish, so that the positions read below are settled
  // ones.
  QApplication::processEvents();
  const QPoint edge = PanesEdge(view);
  const int column = FirstScrolledColumn(view), row = FirstScrolledRow(view);
  // Also rules out the -1 of an edge with no cell behind it, before the index is used.
  QVERIFY2(column >= view.FrozenColumns() && row >= view.FrozenRows(), qPrintable(when));
  // A column scrolled partly under the panes would start left of the edge, and a row likewise
  // above it, so equality means that both are whole.
  const QPoint start = view.visualRect(view.model()->index(row, column)).topLeft();
  QVERIFY2(start == edge, qPrintable(QStringLiteral("%1: row %2, column %3 start at (%4, %5), the panes end at (%6, %7)")
                                         .arg(when)
                                         .arg(row)
                                         .arg(column)
                                         .arg(start.x())
                                         .arg(start.y())
                                         .arg(edge.x())
                                         .arg(edge.y())));
  const QTableView* top = view.FrozenRowsView();
  const QTableView* left = view.FrozenColumnsView();
  const QRect port = view.viewport()->rect();
  // Only columns that begin inside the viewport are compared, from the first scrolled one on; the
  // loop for rows below does the same.
  for (int c = column; c < view.model()->columnCount() && view.columnViewportPosition(c) < port.width(); ++c)
    QVERIFY2(top->columnViewportPosition(c) == view.columnViewportPosition(c), qPrintable(when));
  for (int r = row; r < view.model()->rowCount() && view.rowViewportPosition(r) < port.height(); ++r)
    QVERIFY2(left->rowViewportPosition(r) == view.rowViewportPosition(r), qPrintable(when));
  // sectionPosition() counts from the header's start and ignores scrolling, which is where a
  // frozen column has to stay however far the main view has moved.
  for (int c = 0; c < view.FrozenColumns(); ++c)
    QVERIFY2(left->columnViewportPosition(c) == view.horizontalHeader()->sectionPosition(c), qPrintable(when));
  for (int r = 0; r < view.FrozenRows(); ++r)
    QVERIFY2(top->rowViewportPosition(r) == view.verticalHeader()->sectionPosition(r), qPrintable(when));
}

// Whether a cell is whole in view, in the scrolled part where it scrolls;
// one wider than that part is shown from its start.
inline bool Shown(const FrozenTableView& view, const QModelIndex& cell) {
  // A frozen row or column is not tested along its frozen axis, so a cell in the corner counts as
  // shown at once.
  const QPoint edge = PanesEdge(view);
  const QRect port = view.viewport()->rect();
  if (cell.column() >= view.FrozenColumns()) {
    const int left = view.columnViewportPosition(cell.column());
    const int right = left + view.columnWidth(cell.column());
    // Running past the right edge is allowed only when the column starts exactly at the panes.
    // Column kWide, 900 pixels in a 640 pixel view, passes that way and no other.
    if (left < edge.x() || (right > port.width() && left != edge.x())) return false;
  }
  if (cell.row() >= view.FrozenRows()) {
    const int top = view.rowViewportPosition(cell.row());
    // Rows get no such exception: one taller than the room would never count as shown.
    if (top < edge.y() || top + view.rowHeight(cell.row()) > port.height()) return false;
  }
  return true;
}

// QVERIFY2 returns from this function alone, so after a failure the test is marked failed but the
// calling move runs on.
inline void ExpectShown(const FrozenTableView& view, const QModelIndex& cell, const QString& when) {
  QVERIFY2(Shown(view, cell), qPrintable(QStringLiteral("%1: row %2, column %3").arg(when).arg(cell.row()).arg(cell.column())));
}

// The turn is in eighths of a degree, as Qt counts it: 120 is one notch, and a negative y turns
// the wheel down. sendEvent() delivers at once, so the caller can check the result on its next
// line.
inline void Wheel(QWidget* port, QPoint turn, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPointF at(port->rect().center());
  QWheelEvent wheel(at, port->mapToGlobal(at), {}, turn, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(port, &wheel);
}

// A table wider and longer than its view, its columns and rows of many
// sizes, frozen at C4 with the cursor there.
struct Table {
  QStandardItemModel model{kRows, kColumns};
  FrozenTableView view;

  Table() {
    // Every cell is filled, so the data has no gaps and Ctrl with an arrow runs to the table's
    // edge.
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) model.setItem(r, c, new QStandardItem(QStringLiteral("%1:%2").arg(r).arg(c)));
    view.setModel(&model);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Widths other than kWide's vary from 45 to 124: columns 0, 1 and 2 get 45, 82 and 119. Uneven
    // sizes keep a check from passing because all the columns happen to be alike.
    for (int c = 0; c < kColumns; ++c) view.setColumnWidth(c, c == kWide ? 900 : 45 + c * 37 % 80);
    // Heights repeat as 22, 27 and 32.
    for (int r = 0; r < kRows; ++r) view.setRowHeight(r, 22 + r % 3 * 5);
    // Three rows and two columns are frozen, which makes row 3, column 2 the first cell that
    // scrolls.
    view.SetFrozen(3, 2);
    view.resize(640, 420);
    view.show();
    view.setCurrentIndex(model.index(3, 2));
    QApplication::processEvents();
  }
  QModelIndex At(int row, int column) const { return model.index(row, column); }
  void Keys(Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (int i = 0; i < times; ++i) QTest::keyClick(&view, key, modifiers);
  }
  QScrollBar* Across() const { return view.horizontalScrollBar(); }
  QScrollBar* Down() const { return view.verticalScrollBar(); }
};

// One way to scroll, with what it must have done besides.
struct Move {
  const char* name;
  // The checks inside return from this function only, so whoever runs it must ask Qt Test whether
  // it failed.
  std::function<void(Table&)> run;
};

// Row 150, column 30 lies well outside the starting view on both axes, so each hint has to scroll
// both ways.
inline void ScrollToCell(Table& t, QAbstractItemView::ScrollHint hint) {
  t.view.scrollTo(t.At(150, 30), hint);
  ExpectShown(t.view, t.At(150, 30), "scrollTo");
}

inline void ClickHalfSeen(Table& t, Qt::Orientation orientation) {
  const QRect port = t.view.viewport()->rect();
  // Two pixels inside the far edge, at the middle of the other axis, so the click meets the last
  // column or row in view.
  const QPoint at = orientation == Qt::Horizontal ? QPoint(port.width() - 2, port.center().y())
                                                  : QPoint(port.center().x(), port.height() - 2);
  const QModelIndex cell = t.At(t.view.rowAt(at.y()), t.view.columnAt(at.x()));
  const bool halfSeen = orientation == Qt::Horizontal
                            ? t.view.columnViewportPosition(cell.column()) + t.view.columnWidth(cell.column()) > port.width()
                            : t.view.rowViewportPosition(cell.row()) + t.view.rowHeight(cell.row()) > port.height();
  // The move means nothing unless that cell is cut off; other sizes in Table could line it up with
  // the edge and stop the test here.
  QVERIFY(halfSeen);
  QTest::mouseClick(t.view.viewport(), Qt::LeftButton, {}, at);
  QCOMPARE(t.view.currentIndex(), cell);
  QCOMPARE(t.view.selectionModel()->selectedIndexes(), QModelIndexList{cell});
  // A click scrolls only once no second click can follow.
  QTRY_VERIFY(Shown(t.view, cell));
}

inline const std::vector<Move>& Moves() {
  // Built once and shared; the functions capture nothing and work only on the Table they are
  // given.
  static const std::vector<Move> moves = {
      {"Right past the view's edge",
       [](Table& t) {
         t.Keys(Qt::Key_Right, 12);
         // The cursor starts in column 2, and 12 steps take it to 14.
         QCOMPARE(t.view.currentIndex(), t.At(3, 14));
         ExpectShown(t.view, t.view.currentIndex(), "the cursor");
       }},
      {"PageDown twice",
       [](Table& t) {
         t.Keys(Qt::Key_PageDown, 2);
         QVERIFY(t.Down()->value() > 0);
         ExpectShown(t.view, t.view.currentIndex(), "the cursor");
       }},
      {"PageDown, then PageUp back",
       [](Table& t) {
         t.Keys(Qt::Key_PageDown, 1);
         t.Keys(Qt::Key_PageUp, 1);
         QCOMPARE(t.view.currentIndex(), t.At(3, 2));
         QCOMPARE(t.Down()->value(), 0);
       }},
      {"Ctrl+End",
       [](Table& t) {
         t.Keys(Qt::Key_End, 1, Qt::ControlModifier);
         QCOMPARE(t.view.currentIndex(), t.At(kRows - 1, kColumns - 1));
         ExpectShown(t.view, t.view.currentIndex(), "the cursor");
         // The cell landed on is what is selected, so that a copy takes it.
         QCOMPARE(t.view.selectionModel()->selectedIndexes(), QModelIndexList{t.view.currentIndex()});
       }},
      {"Ctrl+End, then Ctrl+Home",
       [](Table& t) {
         t.Keys(Qt::Key_End, 1, Qt::ControlModifier);
         t.Keys(Qt::Key_Home, 1, Qt::ControlModifier);
         // With panes frozen, Ctrl+Home stops at the first cell that scrolls and not at row 0,
         // column 0.
         QCOMPARE(t.view.currentIndex(), t.At(3, 2));
         QCOMPARE(t.Across()->value(), 0);
         QCOMPARE(t.Down()->value(), 0);
       }},
      {"the wheel, then Ctrl+Home on the cell the cursor is on",
       [](Table& t) {
         Wheel(t.view.viewport(), {0, -360});
         Wheel(t.view.viewport(), {0, -360}, Qt::ShiftModifier);
         // Makes sure there is something to scroll back. The cursor has not moved, so Ctrl+Home
         // leaves the current cell as it was and must scroll all the same.
         QVERIFY(t.Across()->value() > 0 && t.Down()->value() > 0);
         t.Keys(Qt::Key_Home, 1, Qt::ControlModifier);
         QCOMPARE(t.view.currentIndex(), t.At(3, 2));
         QCOMPARE(t.Across()->value(), 0);
         QCOMPARE(t.Down()->value(), 0);
       }},
      {"Ctrl+Down, Ctrl+Right to the dense table's far edges",
       [](Table& t) {
         t.Keys(Qt::Key_Down, 1, Qt::ControlModifier);
         QCOMPARE(t.view.currentIndex(), t.At(kRows - 1, 2));
         QCOMPARE(t.view.selectionModel()->selectedIndexes(), QModelIndexList{t.view.currentIndex()});
         t.Keys(Qt::Key_Right, 1, Qt::ControlModifier);
         QCOMPARE(t.view.currentIndex(), t.At(kRows - 1, kColumns - 1));
         ExpectShown(t.view, t.view.currentIndex(), "the cursor");
       }},
      {"Ctrl+Left, Ctrl+Up back from the far corner",
       [](Table& t) {
         t.Keys(Qt::Key_End, 1, Qt::ControlModifier);
         t.Keys(Qt::Key_Left, 1, Qt::ControlModifier);
         t.Keys(Qt::Key_Up, 1, Qt::ControlModifier);
         // Unlike Ctrl+Home, the arrows follow the data into the frozen part, up to the very first
         // cell.
         QCOMPARE(t.view.currentIndex(), t.At(0, 0));
       }},
      {"the wheel a notch down",
       [](Table& t) {
         Wheel(t.view.viewport(), {0, -120});
         // Each line of the wheel setting moves one whole row: with 3 lines a notch, the first
         // scrolled row goes from 3 to 6.
         QCOMPARE(FirstScrolledRow(t.view), 3 + QApplication::wheelScrollLines());
         QCOMPARE(FirstScrolledColumn(t.view), 2);
       }},
      {"the wheel over the frozen columns",
       [](Table& t) {
         // The pane's own viewport gets the event, and the main view has to scroll from it.
         Wheel(t.view.FrozenColumnsView()->viewport(), {0, -120});
         QCOMPARE(FirstScrolledRow(t.view), 3 + QApplication::wheelScrollLines());
       }},
      {"the wheel turned by eighths of a notch",
       [](Table& t) {
         // Eight turns of 15 add up to one notch of 120. Each alone may be worth less than a row,
         // so the remainders must be kept between events.
         for (int i = 0; i < 8; ++i) Wheel(t.view.viewport(), {0, -15});
         QCOMPARE(FirstScrolledRow(t.view), 3 + QApplication::wheelScrollLines());
       }},
      {"the wheel down two notches and up one",
       [](Table& t) {
         Wheel(t.view.viewport(), {0, -240});
         Wheel(t.view.viewport(), {0, 120});
         QCOMPARE(FirstScrolledRow(t.view), 3 + QApplication::wheelScrollLines());
       }},
      {"Shift+wheel",
       [](Table& t) {
         Wheel(t.view.viewport(), {0, -120}, Qt::ShiftModifier);
         QCOMPARE(FirstScrolledColumn(t.view), 2 + QApplication::wheelScrollLines());
         QCOMPARE(t.Down()->value(), 0);
       }},
      {"a sideways wheel",
       [](Table& t) {
         Wheel(t.view.viewport(), {-120, 0});
         QCOMPARE(FirstScrolledColumn(t.view), 2 + QApplication::wheelScrollLines());
         QCOMPARE(t.Down()->value(), 0);
       }},
      {"the bars set anywhere",
       [](Table& t) {
         for (QScrollBar* bar : {t.Across(), t.Down()}) bar->setValue(bar->maximum() / 2 + 7);
         QVERIFY(t.Across()->value() > 0 && t.Down()->value() > 0);
       }},
      {"the bars dragged",
       [](Table& t) {
         for (QScrollBar* bar : {t.Across(), t.Down()}) {
           // While the slider is down, Qt treats each new position as a drag, a different path
           // from setValue() above.
           bar->setSliderDown(true);
           bar->setSliderPosition(bar->maximum() / 3 + 5);
           bar->setSliderPosition(bar->maximum() / 3 + 11);
           bar->setSliderDown(false);
         }
         QVERIFY(t.Across()->value() > 0 && t.Down()->value() > 0);
       }},
      {"the bars' arrows",
       [](Table& t) {
         for (int i = 0; i < 3; ++i)
           for (QScrollBar* bar : {t.Across(), t.Down()}) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
         // Three single steps move three whole columns and rows: 2 + 3 and 3 + 3.
         QCOMPARE(FirstScrolledColumn(t.view), 5);
         QCOMPARE(FirstScrolledRow(t.view), 6);
       }},
      {"the bars' pages",
       [](Table& t) {
         // The first row not whole in view comes first.
         const int bottom = t.view.viewport()->height();
         const int cut = t.view.rowAt(bottom - 1);
         // If the row at the last pixel ends below the viewport, it is the one to come first; if
         // it ends exactly at the bottom, the row after it is. In a 300 pixel viewport, a row
         // starting at 290 with height 22 ends at 312 and is cut.
         const int next = t.view.rowViewportPosition(cut) + t.view.rowHeight(cut) > bottom ? cut : cut + 1;
         t.Down()->triggerAction(QAbstractSlider::SliderPageStepAdd);
         t.Across()->triggerAction(QAbstractSlider::SliderPageStepAdd);
         QCOMPARE(FirstScrolledRow(t.view), next);
         // The page across depends on uneven column widths, so only the fact that it moved is
         // checked.
         QVERIFY(FirstScrolledColumn(t.view) > 2);
       }},
      {"Ctrl+End, then the window larger",
       [](Table& t) {
         t.Keys(Qt::Key_End, 1, Qt::ControlModifier);
         // More room at the table's end changes how far the bars can go, and the last cell must
         // stay whole in view.
         t.view.resize(900, 640);
         ExpectShown(t.view, t.view.currentIndex(), "the cursor");
       }},
      {"Ctrl+End, then the window smaller",
       [](Table& t) {
         t.Keys(Qt::Key_End, 1, Qt::ControlModifier);
         t.view.resize(470, 300);
       }},
      {"scrollTo a cell", [](Table& t) { ScrollToCell(t, QAbstractItemView::EnsureVisible); }},
      {"scrollTo a cell, at the centre", [](Table& t) { ScrollToCell(t, QAbstractItemView::PositionAtCenter); }},
      {"scrollTo a cell, at the bottom", [](Table& t) { ScrollToCell(t, QAbstractItemView::PositionAtBottom); }},
      {"scrollTo a cell, at the top",
       [](Table& t) {
         ScrollToCell(t, QAbstractItemView::PositionAtTop);
         QCOMPARE(FirstScrolledRow(t.view), 150);
         // The hint speaks of the top, yet the column is expected at the panes' edge as well.
         QCOMPARE(FirstScrolledColumn(t.view), 30);
       }},
      {"scrollTo a column wider than the room",
       [](Table& t) {
         t.view.scrollTo(t.At(50, kWide));
         // Too wide to fit, the column has to begin right at the panes.
         QCOMPARE(FirstScrolledColumn(t.view), kWide);
       }},
      {"a click on the half-seen column at the right", [](Table& t) { ClickHalfSeen(t, Qt::Horizontal); }},
      {"a click on the half-seen row at the bottom", [](Table& t) { ClickHalfSeen(t, Qt::Vertical); }},
  };
  return moves;
}

// The benchmarks' generated printout, converted; the window shows it.
constexpr int kLinks = 300;
