// The table moves as a spreadsheet program's does beside frozen panes:
// whatever scrolls it, a whole column starts at the frozen columns' edge and
// a whole row under the frozen titles, and the panes stay beside their rows
// and columns; Ctrl with the keys goes to the table's corners and the edges
// of its data, the wheel moves whole rows and, with Shift, columns; the
// current cell is always framed.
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

namespace {

constexpr int kRows = 200, kColumns = 40;
constexpr int kWide = 20;  // wider than the room beside the panes

// Where the scrolled part of the view begins: the frozen columns' right
// edge and the frozen rows' bottom, in the viewport.
QPoint PanesEdge(const FrozenTableView& view) {
  return {view.frozenColumnsView()->width(), view.frozenRowsView()->height()};
}

int FirstScrolledColumn(const FrozenTableView& view) { return view.columnAt(PanesEdge(view).x()); }
int FirstScrolledRow(const FrozenTableView& view) { return view.rowAt(PanesEdge(view).y()); }

// Whether the scrolled part starts with a whole column at the frozen
// columns' right edge and a whole row under the frozen rows, and every pane
// draws each row and column where the main view does, the frozen ones at
// their unscrolled places.
void ExpectWholeBesidePanes(const FrozenTableView& view, const QString& when) {
  QApplication::processEvents();
  const QPoint edge = PanesEdge(view);
  const int column = FirstScrolledColumn(view), row = FirstScrolledRow(view);
  QVERIFY2(column >= view.frozenColumns() && row >= view.frozenRows(), qPrintable(when));
  const QPoint start = view.visualRect(view.model()->index(row, column)).topLeft();
  QVERIFY2(start == edge, qPrintable(QStringLiteral("%1: row %2, column %3 start at (%4, %5), the panes end at (%6, %7)")
                                         .arg(when)
                                         .arg(row)
                                         .arg(column)
                                         .arg(start.x())
                                         .arg(start.y())
                                         .arg(edge.x())
                                         .arg(edge.y())));
  const QTableView* top = view.frozenRowsView();
  const QTableView* left = view.frozenColumnsView();
  const QRect port = view.viewport()->rect();
  for (int c = column; c < view.model()->columnCount() && view.columnViewportPosition(c) < port.width(); ++c)
    QVERIFY2(top->columnViewportPosition(c) == view.columnViewportPosition(c), qPrintable(when));
  for (int r = row; r < view.model()->rowCount() && view.rowViewportPosition(r) < port.height(); ++r)
    QVERIFY2(left->rowViewportPosition(r) == view.rowViewportPosition(r), qPrintable(when));
  for (int c = 0; c < view.frozenColumns(); ++c)
    QVERIFY2(left->columnViewportPosition(c) == view.horizontalHeader()->sectionPosition(c), qPrintable(when));
  for (int r = 0; r < view.frozenRows(); ++r)
    QVERIFY2(top->rowViewportPosition(r) == view.verticalHeader()->sectionPosition(r), qPrintable(when));
}

// Whether a cell is whole in view, in the scrolled part where it scrolls;
// one wider than that part is shown from its start.
bool Shown(const FrozenTableView& view, const QModelIndex& cell) {
  const QPoint edge = PanesEdge(view);
  const QRect port = view.viewport()->rect();
  if (cell.column() >= view.frozenColumns()) {
    const int left = view.columnViewportPosition(cell.column());
    const int right = left + view.columnWidth(cell.column());
    if (left < edge.x() || (right > port.width() && left != edge.x())) return false;
  }
  if (cell.row() >= view.frozenRows()) {
    const int top = view.rowViewportPosition(cell.row());
    if (top < edge.y() || top + view.rowHeight(cell.row()) > port.height()) return false;
  }
  return true;
}

void ExpectShown(const FrozenTableView& view, const QModelIndex& cell, const QString& when) {
  QVERIFY2(Shown(view, cell), qPrintable(QStringLiteral("%1: row %2, column %3").arg(when).arg(cell.row()).arg(cell.column())));
}

void Wheel(QWidget* port, QPoint turn, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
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
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) model.setItem(r, c, new QStandardItem(QStringLiteral("%1:%2").arg(r).arg(c)));
    view.setModel(&model);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int c = 0; c < kColumns; ++c) view.setColumnWidth(c, c == kWide ? 900 : 45 + c * 37 % 80);
    for (int r = 0; r < kRows; ++r) view.setRowHeight(r, 22 + r % 3 * 5);
    view.setFrozen(3, 2);
    view.resize(640, 420);
    view.show();
    view.setCurrentIndex(model.index(3, 2));
    QApplication::processEvents();
  }
  QModelIndex at(int row, int column) const { return model.index(row, column); }
  void keys(Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (int i = 0; i < times; ++i) QTest::keyClick(&view, key, modifiers);
  }
  QScrollBar* across() const { return view.horizontalScrollBar(); }
  QScrollBar* down() const { return view.verticalScrollBar(); }
};

// One way to scroll, with what it must have done besides.
struct Move {
  const char* name;
  std::function<void(Table&)> run;
};

void ScrollToCell(Table& t, QAbstractItemView::ScrollHint hint) {
  t.view.scrollTo(t.at(150, 30), hint);
  ExpectShown(t.view, t.at(150, 30), "scrollTo");
}

void ClickHalfSeen(Table& t, Qt::Orientation orientation) {
  const QRect port = t.view.viewport()->rect();
  const QPoint at = orientation == Qt::Horizontal ? QPoint(port.width() - 2, port.center().y())
                                                  : QPoint(port.center().x(), port.height() - 2);
  const QModelIndex cell = t.at(t.view.rowAt(at.y()), t.view.columnAt(at.x()));
  const bool halfSeen = orientation == Qt::Horizontal
                            ? t.view.columnViewportPosition(cell.column()) + t.view.columnWidth(cell.column()) > port.width()
                            : t.view.rowViewportPosition(cell.row()) + t.view.rowHeight(cell.row()) > port.height();
  QVERIFY(halfSeen);
  QTest::mouseClick(t.view.viewport(), Qt::LeftButton, {}, at);
  QCOMPARE(t.view.currentIndex(), cell);
  QCOMPARE(t.view.selectionModel()->selectedIndexes(), QModelIndexList{cell});
  // A click scrolls only once no second click can follow.
  QTRY_VERIFY(Shown(t.view, cell));
}

const std::vector<Move>& Moves() {
  static const std::vector<Move> moves = {
      {"Right past the view's edge",
       [](Table& t) {
         t.keys(Qt::Key_Right, 12);
         QCOMPARE(t.view.currentIndex(), t.at(3, 14));
         ExpectShown(t.view, t.view.currentIndex(), "the cursor");
       }},
      {"PageDown twice",
       [](Table& t) {
         t.keys(Qt::Key_PageDown, 2);
         QVERIFY(t.down()->value() > 0);
         ExpectShown(t.view, t.view.currentIndex(), "the cursor");
       }},
      {"PageDown, then PageUp back",
       [](Table& t) {
         t.keys(Qt::Key_PageDown, 1);
         t.keys(Qt::Key_PageUp, 1);
         QCOMPARE(t.view.currentIndex(), t.at(3, 2));
         QCOMPARE(t.down()->value(), 0);
       }},
      {"Ctrl+End",
       [](Table& t) {
         t.keys(Qt::Key_End, 1, Qt::ControlModifier);
         QCOMPARE(t.view.currentIndex(), t.at(kRows - 1, kColumns - 1));
         ExpectShown(t.view, t.view.currentIndex(), "the cursor");
         // The cell landed on is what is selected, so that a copy takes it.
         QCOMPARE(t.view.selectionModel()->selectedIndexes(), QModelIndexList{t.view.currentIndex()});
       }},
      {"Ctrl+End, then Ctrl+Home",
       [](Table& t) {
         t.keys(Qt::Key_End, 1, Qt::ControlModifier);
         t.keys(Qt::Key_Home, 1, Qt::ControlModifier);
         QCOMPARE(t.view.currentIndex(), t.at(3, 2));
         QCOMPARE(t.across()->value(), 0);
         QCOMPARE(t.down()->value(), 0);
       }},
      {"the wheel, then Ctrl+Home on the cell the cursor is on",
       [](Table& t) {
         Wheel(t.view.viewport(), {0, -360});
         Wheel(t.view.viewport(), {0, -360}, Qt::ShiftModifier);
         QVERIFY(t.across()->value() > 0 && t.down()->value() > 0);
         t.keys(Qt::Key_Home, 1, Qt::ControlModifier);
         QCOMPARE(t.view.currentIndex(), t.at(3, 2));
         QCOMPARE(t.across()->value(), 0);
         QCOMPARE(t.down()->value(), 0);
       }},
      {"Ctrl+Down, Ctrl+Right to the dense table's far edges",
       [](Table& t) {
         t.keys(Qt::Key_Down, 1, Qt::ControlModifier);
         QCOMPARE(t.view.currentIndex(), t.at(kRows - 1, 2));
         QCOMPARE(t.view.selectionModel()->selectedIndexes(), QModelIndexList{t.view.currentIndex()});
         t.keys(Qt::Key_Right, 1, Qt::ControlModifier);
         QCOMPARE(t.view.currentIndex(), t.at(kRows - 1, kColumns - 1));
         ExpectShown(t.view, t.view.currentIndex(), "the cursor");
       }},
      {"Ctrl+Left, Ctrl+Up back from the far corner",
       [](Table& t) {
         t.keys(Qt::Key_End, 1, Qt::ControlModifier);
         t.keys(Qt::Key_Left, 1, Qt::ControlModifier);
         t.keys(Qt::Key_Up, 1, Qt::ControlModifier);
         QCOMPARE(t.view.currentIndex(), t.at(0, 0));
       }},
      {"the wheel a notch down",
       [](Table& t) {
         Wheel(t.view.viewport(), {0, -120});
         QCOMPARE(FirstScrolledRow(t.view), 3 + QApplication::wheelScrollLines());
         QCOMPARE(FirstScrolledColumn(t.view), 2);
       }},
      {"the wheel over the frozen columns",
       [](Table& t) {
         Wheel(t.view.frozenColumnsView()->viewport(), {0, -120});
         QCOMPARE(FirstScrolledRow(t.view), 3 + QApplication::wheelScrollLines());
       }},
      {"the wheel turned by eighths of a notch",
       [](Table& t) {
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
         QCOMPARE(t.down()->value(), 0);
       }},
      {"a sideways wheel",
       [](Table& t) {
         Wheel(t.view.viewport(), {-120, 0});
         QCOMPARE(FirstScrolledColumn(t.view), 2 + QApplication::wheelScrollLines());
         QCOMPARE(t.down()->value(), 0);
       }},
      {"the bars set anywhere",
       [](Table& t) {
         for (QScrollBar* bar : {t.across(), t.down()}) bar->setValue(bar->maximum() / 2 + 7);
         QVERIFY(t.across()->value() > 0 && t.down()->value() > 0);
       }},
      {"the bars dragged",
       [](Table& t) {
         for (QScrollBar* bar : {t.across(), t.down()}) {
           bar->setSliderDown(true);
           bar->setSliderPosition(bar->maximum() / 3 + 5);
           bar->setSliderPosition(bar->maximum() / 3 + 11);
           bar->setSliderDown(false);
         }
         QVERIFY(t.across()->value() > 0 && t.down()->value() > 0);
       }},
      {"the bars' arrows",
       [](Table& t) {
         for (int i = 0; i < 3; ++i)
           for (QScrollBar* bar : {t.across(), t.down()}) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
         QCOMPARE(FirstScrolledColumn(t.view), 5);
         QCOMPARE(FirstScrolledRow(t.view), 6);
       }},
      {"the bars' pages",
       [](Table& t) {
         // The first row not whole in view comes first.
         const int bottom = t.view.viewport()->height();
         const int cut = t.view.rowAt(bottom - 1);
         const int next = t.view.rowViewportPosition(cut) + t.view.rowHeight(cut) > bottom ? cut : cut + 1;
         t.down()->triggerAction(QAbstractSlider::SliderPageStepAdd);
         t.across()->triggerAction(QAbstractSlider::SliderPageStepAdd);
         QCOMPARE(FirstScrolledRow(t.view), next);
         QVERIFY(FirstScrolledColumn(t.view) > 2);
       }},
      {"Ctrl+End, then the window larger",
       [](Table& t) {
         t.keys(Qt::Key_End, 1, Qt::ControlModifier);
         t.view.resize(900, 640);
         ExpectShown(t.view, t.view.currentIndex(), "the cursor");
       }},
      {"Ctrl+End, then the window smaller",
       [](Table& t) {
         t.keys(Qt::Key_End, 1, Qt::ControlModifier);
         t.view.resize(470, 300);
       }},
      {"scrollTo a cell", [](Table& t) { ScrollToCell(t, QAbstractItemView::EnsureVisible); }},
      {"scrollTo a cell, at the centre", [](Table& t) { ScrollToCell(t, QAbstractItemView::PositionAtCenter); }},
      {"scrollTo a cell, at the bottom", [](Table& t) { ScrollToCell(t, QAbstractItemView::PositionAtBottom); }},
      {"scrollTo a cell, at the top",
       [](Table& t) {
         ScrollToCell(t, QAbstractItemView::PositionAtTop);
         QCOMPARE(FirstScrolledRow(t.view), 150);
         QCOMPARE(FirstScrolledColumn(t.view), 30);
       }},
      {"scrollTo a column wider than the room",
       [](Table& t) {
         t.view.scrollTo(t.at(50, kWide));
         QCOMPARE(FirstScrolledColumn(t.view), kWide);
       }},
      {"a click on the half-seen column at the right", [](Table& t) { ClickHalfSeen(t, Qt::Horizontal); }},
      {"a click on the half-seen row at the bottom", [](Table& t) { ClickHalfSeen(t, Qt::Vertical); }},
  };
  return moves;
}

// The benchmarks' generated printout, converted; the window shows it.
constexpr int kLinks = 300;

}  // namespace

class ScrollTest : public QObject {
  Q_OBJECT

 private slots:
  void wholeColumnsAndRowsBesideThePanes_data() {
    QTest::addColumn<int>("move");
    for (size_t i = 0; i < Moves().size(); ++i) QTest::newRow(Moves()[i].name) << static_cast<int>(i);
  }
  void wholeColumnsAndRowsBesideThePanes() {
    QFETCH(int, move);
    Table table;
    ExpectWholeBesidePanes(table.view, "as opened");
    if (QTest::currentTestFailed()) return;
    Moves()[static_cast<size_t>(move)].run(table);
    if (QTest::currentTestFailed()) return;
    ExpectWholeBesidePanes(table.view, Moves()[static_cast<size_t>(move)].name);
  }

  // With nothing frozen, Ctrl+Home goes to A1 and Ctrl+End to the table's
  // last cell, filled or not; Ctrl+arrow to the edge of the data.
  void ctrlKeysGoToTheCornersAndTheEdgesOfTheData_data() {
    QTest::addColumn<QPoint>("from");  // (column, row)
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("to");
    // Row 1 holds A-C and F-G, column A holds rows 1, 2 and 5; the rest is empty.
    QTest::newRow("Right along a run") << QPoint(0, 0) << int(Qt::Key_Right) << QPoint(2, 0);
    QTest::newRow("Right from a run's end") << QPoint(2, 0) << int(Qt::Key_Right) << QPoint(5, 0);
    QTest::newRow("Right from an empty cell") << QPoint(3, 0) << int(Qt::Key_Right) << QPoint(5, 0);
    QTest::newRow("Right with nothing filled further") << QPoint(6, 0) << int(Qt::Key_Right) << QPoint(11, 0);
    QTest::newRow("Right at the table's edge") << QPoint(11, 0) << int(Qt::Key_Right) << QPoint(11, 0);
    QTest::newRow("Left along a run") << QPoint(6, 0) << int(Qt::Key_Left) << QPoint(5, 0);
    QTest::newRow("Left from a run's start") << QPoint(5, 0) << int(Qt::Key_Left) << QPoint(2, 0);
    QTest::newRow("Left at the table's edge") << QPoint(0, 0) << int(Qt::Key_Left) << QPoint(0, 0);
    QTest::newRow("Down from a run's end") << QPoint(0, 1) << int(Qt::Key_Down) << QPoint(0, 4);
    QTest::newRow("Down with nothing filled further") << QPoint(0, 4) << int(Qt::Key_Down) << QPoint(0, 11);
    QTest::newRow("Up from an empty cell") << QPoint(0, 10) << int(Qt::Key_Up) << QPoint(0, 4);
    QTest::newRow("Up along a run") << QPoint(0, 1) << int(Qt::Key_Up) << QPoint(0, 0);
    QTest::newRow("Home") << QPoint(6, 4) << int(Qt::Key_Home) << QPoint(0, 0);
    QTest::newRow("End") << QPoint(6, 4) << int(Qt::Key_End) << QPoint(11, 11);
  }
  void ctrlKeysGoToTheCornersAndTheEdgesOfTheData() {
    QFETCH(QPoint, from);
    QFETCH(int, key);
    QFETCH(QPoint, to);
    QStandardItemModel model(12, 12);
    for (const QPoint filled : {QPoint(0, 0), QPoint(1, 0), QPoint(2, 0), QPoint(5, 0), QPoint(6, 0), QPoint(0, 1),
                                QPoint(0, 4)})
      model.setItem(filled.y(), filled.x(), new QStandardItem(QStringLiteral("x")));
    FrozenTableView view;
    view.setModel(&model);
    view.resize(640, 420);
    view.show();
    view.setCurrentIndex(model.index(from.y(), from.x()));
    QTest::keyClick(&view, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(view.currentIndex(), model.index(to.y(), to.x()));
  }

  void theCurrentCellIsAlwaysFramed_data() {
    // (column, row): within the frozen parts as they are, else counted on
    // from the first scrolled column or row as if it were C or 4.
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<bool>("focus");
    QTest::newRow("scrolled, with the focus") << QPoint(4, 5) << true;
    QTest::newRow("scrolled, without the focus") << QPoint(4, 5) << false;
    QTest::newRow("in the frozen columns") << QPoint(0, 5) << true;
    QTest::newRow("in the frozen rows") << QPoint(4, 1) << true;
    QTest::newRow("in the corner") << QPoint(1, 1) << true;
  }
  void theCurrentCellIsAlwaysFramed() {
    QFETCH(QPoint, cell);
    QFETCH(bool, focus);
    Table t;
    t.keys(Qt::Key_PageDown);
    t.keys(Qt::Key_Right, 6);
    const int row = cell.y() < 3 ? cell.y() : FirstScrolledRow(t.view) + cell.y() - 3;
    const int column = cell.x() < 2 ? cell.x() : FirstScrolledColumn(t.view) + cell.x() - 2;
    const QModelIndex framed = t.at(row, column);
    t.view.selectionModel()->setCurrentIndex(framed, QItemSelectionModel::ClearAndSelect);
    QWidget other;
    if (focus) {
      t.view.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&t.view));
      t.view.setFocus();
      QVERIFY(t.view.hasFocus());
    } else {
      other.show();
      other.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&other));
      QVERIFY(!t.view.hasFocus());
    }
    const QImage shot = t.view.grab().toImage();
    const QRect rect = t.view.visualRect(framed).translated(t.view.viewport()->mapTo(&t.view, QPoint(0, 0)));
    const QColor ink = t.view.palette().color(QPalette::Text);
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (const int x : {rect.left(), rect.left() + 1, rect.right() - 1, rect.right()})
        QVERIFY2(shot.pixelColor(x, y) == ink, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
    for (int x = rect.left(); x <= rect.right(); ++x)
      for (const int y : {rect.top(), rect.top() + 1, rect.bottom() - 1, rect.bottom()})
        QVERIFY2(shot.pixelColor(x, y) == ink, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
  }

  // A real result in the workbook window: the conversion of a generated
  // printout, scrolled by the user's ways and by find.
  void wholeColumnsOnARealResult() {
    const TempDir dir;
    const Generated data = Generate(dir, kLinks);
    ScriptedPort port;
    GivenFiles steps(data.printout, data.journal);
    QVERIFY(RunConversionTask(port, steps, dir.file("report.AAG")));
    const testing_xlsx::Dump file = CliDump(dir, {"convert", data.printout, data.journal}, "cli.xlsx");
    ScriptedDialogs prompts;
    {
      const auto app = std::static_pointer_cast<spreadsheet::Application>(automation::HeldRunning().back());
      spreadsheet::view::WorkbookWindow window(app, prompts);
      window.ShowWorkbooks();
      window.resize(700, 420);
      window.SelectSheet(0);
      FrozenTableView* view = window.CurrentView();
      const QAbstractItemModel* model = view->model();
      const QString lastLink = model->index(model->rowCount() - 1, 1).data().toString();
      const QString lastTitle = model->index(2, model->columnCount() - 2).data().toString();
      const auto keys = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(view, key, modifiers);
      };
      const std::vector<std::pair<const char*, std::function<void()>>> moves = {
          {"Ctrl+End", [&] { keys(Qt::Key_End, Qt::ControlModifier); }},
          {"Ctrl+Home", [&] { keys(Qt::Key_Home, Qt::ControlModifier); }},
          {"Right x 9", [&] { for (int i = 0; i < 9; ++i) keys(Qt::Key_Right); }},
          {"PageDown", [&] { keys(Qt::Key_PageDown); }},
          {"Shift+wheel", [&] { Wheel(view->viewport(), {0, -120}, Qt::ShiftModifier); }},
          {"the wheel", [&] { Wheel(view->viewport(), {0, -360}); }},
          {"the window resized", [&] { window.resize(930, 610); }},
          {"find the last link", [&] { window.Find(lastLink); }},
          {"find the last title", [&] { window.Find(lastTitle); }},
      };
      for (const auto& [when, move] : moves) {
        move();
        ExpectWholeBesidePanes(*view, when);
        ExpectPanesAligned(view, file.sheets[0], when);
        if (QTest::currentTestFailed()) break;
      }
    }
    for (const automation::ObjectPtr& held : automation::HeldRunning())
      automation::Call(automation::Value(held), "Quit");
  }
};

int main(int argc, char** argv) {
  ScrollTest test;
  return RunQtTest(argc, argv, test);
}

#include "ScrollTest.moc"
