// The arrow on the title of the column the rows are sorted by points as a
// spreadsheet program's does: up for ascending, down for descending. Read
// from the drawn title: the pixels the arrow adds, wider at its base.
#include <QHeaderView>
#include <QStandardItemModel>
#include <QtTest>

#include "platform/spreadsheet/view/FrozenTableView.h"
#include "tests/support/QtTestMain.h"

using spreadsheet::view::FrozenTableView;

namespace {

// The title row as drawn; the arrow stands right of the title's text.
QImage Titles(FrozenTableView& view) {
  QApplication::processEvents();
  return view.horizontalHeader()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Which way the drawn arrow points: "up" when the dark rows it adds grow
// wider downwards, "down" when they narrow, "none" when nothing was added.
QString ArrowWay(const QImage& with, const QImage& without, int fromX, int toX) {
  std::vector<int> widths;
  for (int y = 0; y < with.height(); ++y) {
    int width = 0;
    // The arrow's dark pixels; the sorted title's shading may change besides.
    for (int x = fromX; x < toX; ++x) width += qGray(with.pixel(x, y)) < 160 && qGray(without.pixel(x, y)) >= 160;
    if (width > 0) widths.push_back(width);
  }
  if (widths.size() < 2) return QStringLiteral("none");
  if (widths.front() < widths.back()) return QStringLiteral("up");
  if (widths.front() > widths.back()) return QStringLiteral("down");
  return QStringLiteral("level");
}

}  // namespace

class SortArrowTest : public QObject {
  Q_OBJECT

 private slots:
  void TheArrowPointsAsASpreadsheetProgramsDoes_data() {
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("way");
    QTest::newRow("descending, the first click") << int(Qt::DescendingOrder) << "down";
    QTest::newRow("ascending, the second click") << int(Qt::AscendingOrder) << "up";
  }
  void TheArrowPointsAsASpreadsheetProgramsDoes() {
    QFETCH(int, order);
    QFETCH(QString, way);
    QStandardItemModel model(4, 4);
    FrozenTableView view;
    view.setModel(&model);
    view.setColumnWidth(1, 120);
    view.resize(480, 200);
    view.show();
    const QImage unsorted = Titles(view);
    view.ShowSortedColumn(1, Qt::SortOrder(order));
    const QHeaderView* titles = view.horizontalHeader();
    const int right = titles->sectionViewportPosition(1) + titles->sectionSize(1);
    QCOMPARE(ArrowWay(Titles(view), unsorted, right - titles->sectionSize(1) / 3, right), way);
  }
};

int main(int argc, char** argv) {
  SortArrowTest test;
  return RunQtTest(argc, argv, test);
}

#include "SortArrowTest.moc"
