// The current cell in the frozen table: Ctrl with the keys goes to the
// table's corners and the edges of its data, and the cell is always framed.
#include "tests/platform/spreadsheet/view/ScrollChecks.h"

// A 12 x 12 table shown, with row 1 holding A-C and F-G and column A rows
// 1, 2 and 5; the current cell at `from` (column, row).
struct DataGrid {
  QStandardItemModel model{12, 12};
  FrozenTableView view;

  explicit DataGrid(QPoint from) {
    for (const QPoint filled : {QPoint(0, 0), QPoint(1, 0), QPoint(2, 0), QPoint(5, 0), QPoint(6, 0), QPoint(0, 1),
                                QPoint(0, 4)})
      model.setItem(filled.y(), filled.x(), new QStandardItem(QStringLiteral("x")));
    view.setModel(&model);
    view.resize(640, 420);
    view.show();
    view.setCurrentIndex(model.index(from.y(), from.x()));
  }
};

class CurrentCellTest : public QObject {
  Q_OBJECT

 private slots:
  // With nothing frozen, Ctrl+Home goes to A1 and Ctrl+End to the table's
  // last cell, filled or not; Ctrl+arrow to the edge of the data.
  void CtrlKeysGoToTheCornersAndTheEdgesOfTheData_data() {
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
  void CtrlKeysGoToTheCornersAndTheEdgesOfTheData() {
    QFETCH(QPoint, from);
    QFETCH(int, key);
    QFETCH(QPoint, to);
    DataGrid grid(from);
    QTest::keyClick(&grid.view, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(grid.view.currentIndex(), grid.model.index(to.y(), to.x()));
  }

  // Shift with the jumps extends the selection from where it started, as a
  // spreadsheet program's does; Shift+Space takes the row, Ctrl+Space the column.
  void SelectionKeysExtendAsInASpreadsheetProgram_data() {
    QTest::addColumn<QPoint>("from");  // (column, row)
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QRect>("selected");  // the cells selected, (column, row) corners
    const int both = int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Shift+Right along a run") << QPoint(0, 0) << int(Qt::Key_Right) << both << QRect(0, 0, 3, 1);
    QTest::newRow("Ctrl+Shift+Down to the next filled") << QPoint(0, 1) << int(Qt::Key_Down) << both << QRect(0, 1, 1, 4);
    QTest::newRow("Ctrl+Shift+Left from a run") << QPoint(6, 0) << int(Qt::Key_Left) << both << QRect(5, 0, 2, 1);
    QTest::newRow("Ctrl+Shift+Up to the top") << QPoint(0, 4) << int(Qt::Key_Up) << both << QRect(0, 1, 1, 4);
    QTest::newRow("Shift+Space: the row") << QPoint(3, 4) << int(Qt::Key_Space) << int(Qt::ShiftModifier)
                                          << QRect(0, 4, 12, 1);
    QTest::newRow("Ctrl+Space: the column") << QPoint(3, 4) << int(Qt::Key_Space) << int(Qt::ControlModifier)
                                            << QRect(3, 0, 1, 12);
  }
  void SelectionKeysExtendAsInASpreadsheetProgram() {
    QFETCH(QPoint, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QRect, selected);
    DataGrid grid(from);
    grid.view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    QTest::keyClick(&grid.view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    for (int row = 0; row < 12; ++row)
      for (int column = 0; column < 12; ++column)
        QVERIFY2(grid.view.selectionModel()->isSelected(grid.model.index(row, column)) == selected.contains(column, row),
                 qPrintable(QStringLiteral("cell (%1, %2)").arg(column).arg(row)));
  }

  void TheCurrentCellIsAlwaysFramed_data() {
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
  void TheCurrentCellIsAlwaysFramed() {
    QFETCH(QPoint, cell);
    QFETCH(bool, focus);
    Table t;
    t.Keys(Qt::Key_PageDown);
    t.Keys(Qt::Key_Right, 6);
    const int row = cell.y() < 3 ? cell.y() : FirstScrolledRow(t.view) + cell.y() - 3;
    const int column = cell.x() < 2 ? cell.x() : FirstScrolledColumn(t.view) + cell.x() - 2;
    const QModelIndex framed = t.At(row, column);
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
};

int main(int argc, char** argv) {
  CurrentCellTest test;
  return RunQtTest(argc, argv, test);
}

#include "CurrentCellTest.moc"
