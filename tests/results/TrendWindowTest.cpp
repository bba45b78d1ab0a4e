// The trend in the workbook window: a saved trend opened as `pcmac view`
// opens it, the chart under "Тренд" that follows the selected links, their
// gaps, the sort and the alarm-only view, read back from the chart's series.
#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHelpEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QToolTip>
#include <QValueAxis>
#include <QLineSeries>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "tests/support/QtTestMain.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowChecks.h"
#include "model/TableLayout.h"
#include "model/TrendLayout.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "platform/spreadsheet/io/XlsxWriter.h"
#include "results/SavedChartPanel.h"
#include "results/TrendChart.h"
#include "results/Viewer.h"
#include "tests/support/TempDir.h"

namespace {

using Cells = std::vector<spreadsheet::CellValue>;
const spreadsheet::CellValue kEmpty{};
const spreadsheet::CellValue kErr{std::string("err")};

// Titles and links of a trend over four printouts, as its writer lays them
// out: direction, LTG, a value a printout ("err", or nothing), the rise.
const Cells kTitles = {std::string("Направление"), std::string("LTG"), std::string("PT.PCMAC (2026-12-01 08:30)"),
                       std::string("PT.PCMAC (2026-12-08 08:30)"), std::string("PT-15&16.PCMAC"),
                       std::string("PT.PCMAC (2026-12-16 08:30)"), std::string("Рост")};
const std::vector<Cells> kLinks = {
    {std::string("Москва"), std::string("12-5-3"), 4.0, 6.0, 9.0, 11.0, 7.0},
    {std::string("Тула"), std::string("12-5-4"), 10.0, kErr, 12.0, 15.0, 5.0},
    {kEmpty, std::string("13-1-1"), 7.0, kEmpty, kEmpty, 3.0, -4.0},
    {std::string("Орёл"), std::string("13-1-2"), kErr, kErr, kErr, kErr, kEmpty},
    {std::string("Курск"), std::string("14-2-1"), 0.0, 0.0, 0.0, 0.0, 0.0},
};

// The trend book with `more` links beyond those above; `look` gives it the
// frozen panes and the red rises its writer gives it, `kind` its document property.
spreadsheet::Workbook TrendBook(int more = 0, bool look = true, bool kind = true) {
  spreadsheet::Workbook book("trend");
  spreadsheet::Sheet& sheet = book.AddSheet(std::string(trend::kSheetName));
  std::vector<Cells> rows = {kTitles};
  rows.insert(rows.end(), kLinks.begin(), kLinks.end());
  for (int i = 0; i < more; ++i)
    rows.push_back({std::string("Сеть"), "20-1-" + std::to_string(i), 1.0, 2.0, 3.0, double(i), double(i - 1)});
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      if (std::holds_alternative<std::monostate>(rows[r][c])) continue;
      spreadsheet::Cell cell{rows[r][c], {}};
      const bool rose = c == rows[r].size() - 1 && r > 0 && std::holds_alternative<double>(rows[r][c]) &&
                        std::get<double>(rows[r][c]) > 0;
      if (look && (r == 0 || rose)) cell.style.bold = true;
      if (look && rose) cell.style.colorIndex = 3;
      sheet.At(static_cast<int32_t>(r + 1), static_cast<int32_t>(c + 1)) = cell;
    }
  if (look) sheet.FreezeAt(spreadsheet::ParseCellAddress(trend::kFrozenAt));
  // The chart's sheet: links by their LTG first, no chart of its own in the window.
  spreadsheet::Sheet& chart = book.AddSheet(std::string(trend::kChartSheetName));
  chart.At(1, 1).value = std::string("LTG");
  chart.At(1, 2).value = std::string("Направление");
  if (kind) book.SetCustomProperty(std::string(layout::kKindProperty), std::string(layout::kTrendKind));
  return book;
}

// A trend of `links` links over `printouts` printouts of one name, each
// link read in every other printout only: lone values between gaps.
spreadsheet::Workbook WideTrendBook(int printouts, int links) {
  spreadsheet::Workbook book("trend");
  spreadsheet::Sheet& sheet = book.AddSheet(std::string(trend::kSheetName));
  sheet.At(1, 1).value = std::string("Направление");
  sheet.At(1, 2).value = std::string("LTG");
  for (int p = 0; p < printouts; ++p)
    sheet.At(1, 3 + p).value = "PT.PCMAC (2026-" + std::to_string(1 + p / 28) + "-" + std::to_string(1 + p % 28) + " 08:30)";
  sheet.At(1, 3 + printouts).value = std::string("Рост");
  for (int l = 0; l < links; ++l) {
    sheet.At(2 + l, 1).value = "Направление на узел " + std::to_string(l);
    sheet.At(2 + l, 2).value = "20-1-" + std::to_string(l);
    for (int p = l % 2; p < printouts; p += 2) sheet.At(2 + l, 3 + p).value = double(l + p);
  }
  book.AddSheet(std::string(trend::kChartSheetName));
  book.SetCustomProperty(std::string(layout::kKindProperty), std::string(layout::kTrendKind));
  return book;
}

// The printouts' titles as the chart draws them under its plot, in the scene.
std::vector<QRectF> AxisTitles(QChart* chart) {
  std::vector<QRectF> titles;
  for (QGraphicsItem* item : chart->scene()->items())
    if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
      if (text->isVisible() && !text->toPlainText().trimmed().remove(QChar(0x200B)).isEmpty() &&
          text->sceneBoundingRect().top() >= chart->plotArea().bottom())
        titles.push_back(text->sceneBoundingRect());
  return titles;
}

// A line of the chart as its series hold it: each piece's points.
using Pieces = std::vector<std::vector<QPointF>>;
struct Drawn {
  QStringList names;                  // in the order drawn
  std::map<QString, Pieces> pieces;   // by name
  std::map<QString, int> legend;      // legend entries shown, by name
};

Drawn ReadChart(const results::TrendChart& panel) {
  Drawn drawn;
  for (QAbstractSeries* series : panel.Chart()->series()) {
    auto* line = qobject_cast<QLineSeries*>(series);
    if (!line) continue;
    if (!drawn.pieces.count(line->name())) drawn.names << line->name();
    const QList<QPointF> points = line->points();
    drawn.pieces[line->name()].emplace_back(points.begin(), points.end());
  }
  for (int i = 0; i < panel.Lines()->Legend()->count(); ++i) ++drawn.legend[panel.Lines()->Legend()->item(i)->text()];
  return drawn;
}

Pieces Line(std::initializer_list<std::initializer_list<std::pair<int, double>>> pieces) {
  Pieces line;
  for (const auto& piece : pieces) {
    line.emplace_back();
    for (const auto& [x, y] : piece) line.back().push_back(QPointF(x, y));
  }
  return line;
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<Pieces>)

class TrendWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir;
  ScriptedDialogs prompts;
  std::unique_ptr<results::ResultWindow> window;

  // The trend saved and opened as `pcmac view` opens it, on its sheet "Тренд".
  void Open(const spreadsheet::Workbook& book) {
    const std::string path = dir->File("trend.xlsx");
    spreadsheet::WriteXlsx(book, path);
    window = results::OpenViewer(prompts, prompts, {QString::fromStdString(path)});
    QVERIFY(window->HasWorkbooks());
    window->resize(1000, 700);
    window->show();
    window->SelectSheet(0);
  }

  results::TrendChart* Chart() { return dynamic_cast<results::TrendChart*>(window->CurrentPanel()); }

  // The view's row of a link, by its LTG; -1 when it is not in view.
  int ViewRow(const QString& link) {
    QAbstractItemModel* shown = window->CurrentView()->model();
    for (int row = 0; row < shown->rowCount(); ++row)
      if (shown->index(row, results::TrendTable::kLinkColumn).data().toString() == link) return row;
    return -1;
  }

  // Selects the links' cells in the LTG column, as ctrl-clicks would.
  void SelectLinks(const QStringList& links) {
    QItemSelectionModel* selection = window->CurrentView()->selectionModel();
    selection->clearSelection();
    for (const QString& link : links) {
      const int row = ViewRow(link);
      QVERIFY2(row >= 0, qPrintable(link));
      selection->select(window->CurrentView()->model()->index(row, results::TrendTable::kLinkColumn),
                        QItemSelectionModel::Select);
    }
    QApplication::processEvents();
  }

 private slots:
  void init() { dir = std::make_unique<TempDir>(); }

  void cleanup() {
    window.reset();
    for (const automation::ObjectPtr& held : automation::HeldRunning())
      automation::Call(automation::Value(held), "Quit");
  }

  void TheChartDrawsTheSelectedLinksWithTheirGaps_data() {
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<std::vector<Pieces>>("lines");
    QTest::addColumn<QString>("note");
    const Pieces moscow = Line({{{0, 4}, {1, 6}, {2, 9}, {3, 11}}});
    const QString nothing = QStringLiteral("Нет ни одного числа (err или нет блока): 13-1-2 Орёл.");
    QTest::newRow("a link without a gap")
        << QStringList{"12-5-3"} << QStringList{"12-5-3 Москва"} << std::vector<Pieces>{moscow} << "";
    QTest::newRow("err splits the line") << QStringList{"12-5-4"} << QStringList{"12-5-4 Тула"}
                                         << std::vector<Pieces>{Line({{{0, 10}}, {{2, 12}, {3, 15}}})} << "";
    QTest::newRow("printouts without the link, no direction")
        << QStringList{"13-1-1"} << QStringList{"13-1-1"} << std::vector<Pieces>{Line({{{0, 7}}, {{3, 3}}})} << "";
    QTest::newRow("err everywhere: nothing to draw, said so")
        << QStringList{"13-1-2"} << QStringList{} << std::vector<Pieces>{} << nothing;
    QTest::newRow("several links, in the table's order")
        << QStringList{"13-1-1", "13-1-2", "12-5-3"} << QStringList{"12-5-3 Москва", "13-1-1"}
        << std::vector<Pieces>{moscow, Line({{{0, 7}}, {{3, 3}}})} << nothing;
    QTest::newRow("the titles are no link")
        << QStringList{"LTG"} << QStringList{} << std::vector<Pieces>{}
        << "Выделите тракты в таблице: здесь появится их ход по распечаткам.";
  }
  void TheChartDrawsTheSelectedLinksWithTheirGaps() {
    QFETCH(QStringList, selected);
    QFETCH(QStringList, names);
    QFETCH(std::vector<Pieces>, lines);
    QFETCH(QString, note);
    Open(TrendBook());
    results::TrendChart* chart = Chart();
    QVERIFY(chart);
    QVERIFY(chart->isVisible());
    SelectLinks(selected);
    const Drawn drawn = ReadChart(*chart);
    QCOMPARE(drawn.names, names);
    QCOMPARE(chart->Links(), names);
    for (int i = 0; i < names.size(); ++i) {
      QCOMPARE(drawn.pieces.at(names[i]), lines[static_cast<size_t>(i)]);
      QCOMPARE(drawn.legend.at(names[i]), 1);  // one entry a link, however many pieces
    }
    QCOMPARE(chart->Note(), note);
    // The printouts' titles along the axis, as row 1 has them; the axis draws
    // rich text, the date on a line of its own.
    auto* axis = qobject_cast<QBarCategoryAxis*>(chart->Chart()->axes(Qt::Horizontal).value(0));
    QVERIFY(axis);
    QCOMPARE(axis->categories(), (QStringList{"PT.PCMAC<br>(2026-12-01 08:30)", "PT.PCMAC<br>(2026-12-08 08:30)",
                                              "PT-15&amp;16.PCMAC", "PT.PCMAC<br>(2026-12-16 08:30)"}));
  }

  void TheChartFollowsTheSort() {
    Open(TrendBook());
    SelectLinks({"12-5-3", "13-1-1", "12-5-4"});
    QCOMPARE(Chart()->Links(), (QStringList{"12-5-3 Москва", "12-5-4 Тула", "13-1-1"}));
    const int rise = results::TrendTable{4}.RiseColumn();
    ClickTitle(window->CurrentView(), rise);  // the largest rise first
    QApplication::processEvents();
    QCOMPARE(Chart()->Links(), (QStringList{"12-5-3 Москва", "12-5-4 Тула", "13-1-1"}));
    ClickTitle(window->CurrentView(), rise);  // the smallest first
    QApplication::processEvents();
    QCOMPARE(Chart()->Links(), (QStringList{"13-1-1", "12-5-4 Тула", "12-5-3 Москва"}));
    // By the second printout: "err" last whichever way, and a gap's line keeps its pieces.
    ClickTitle(window->CurrentView(), results::TrendTable::kFirstPrintoutColumn + 1);
    QApplication::processEvents();
    QCOMPARE(Chart()->Links(), (QStringList{"12-5-3 Москва", "13-1-1", "12-5-4 Тула"}));
    QCOMPARE(ReadChart(*Chart()).pieces.at("12-5-4 Тула"), Line({{{0, 10}}, {{2, 12}, {3, 15}}}));
  }

  void TheAlarmOnlyViewKeepsTheLinksThatRose() {
    Open(TrendBook());
    SelectLinks({"12-5-3", "12-5-4", "13-1-1", "13-1-2", "14-2-1"});
    QCOMPARE(Chart()->Links(), (QStringList{"12-5-3 Москва", "12-5-4 Тула", "13-1-1", "14-2-1 Курск"}));
    QCOMPARE(window->StatusText(), QStringLiteral("Распечаток: 4    трактов: 5    выросли: 2"));
    window->SetOnlyAlarms(true);
    QApplication::processEvents();
    QCOMPARE(window->CurrentView()->model()->rowCount(), 3);  // the titles and the two that rose
    QCOMPARE(Chart()->Links(), (QStringList{"12-5-3 Москва", "12-5-4 Тула"}));
    QCOMPARE(window->StatusText(), QStringLiteral("Распечаток: 4    трактов: 2    выросли: 2"));
    window->SetOnlyAlarms(false);
    QApplication::processEvents();
    QCOMPARE(window->CurrentView()->model()->rowCount(), 6);
    QCOMPARE(Chart()->Links(), (QStringList{"12-5-3 Москва", "12-5-4 Тула"}));
  }

  void AWholeColumnDrawsItsFirstLinks() {
    Open(TrendBook(40));
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    view->selectionModel()->select(
        QItemSelection(view->model()->index(1, 1), view->model()->index(view->model()->rowCount() - 1, 1)),
        QItemSelectionModel::ClearAndSelect);
    QApplication::processEvents();
    // The first 20 in the table's order; "13-1-2" among them has nothing to draw.
    QCOMPARE(Chart()->Links().size(), results::TrendChart::kMostLinks - 1);
    QCOMPARE(Chart()->Links().front(), QStringLiteral("12-5-3 Москва"));
    QCOMPARE(Chart()->Links().back(), QStringLiteral("20-1-14 Сеть"));
    QCOMPARE(Chart()->Note(), QStringLiteral("Показаны первые 20 из 45 выделенных трактов. "
                                             "Нет ни одного числа (err или нет блока): 13-1-2 Орёл."));
  }

  // From one link's small values to many links' large ones, the value axis
  // never asks for more than a few lines: asked for tens of thousands, Qt
  // Charts makes a label each and the window stands still for seconds.
  void TheValueAxisStepsWithItsRange() {
    spreadsheet::Workbook book = WideTrendBook(52, 20);
    for (int p = 0; p < 52; ++p) book.Sheets()[0]->At(3, 3 + p).value = 100000.0 + p;
    Open(book);
    auto* values = qobject_cast<QValueAxis*>(Chart()->Chart()->axes(Qt::Vertical).value(0));
    QVERIFY(values);
    double most = 0;
    const auto count = [&] { most = std::max(most, (values->max() - values->min()) / values->tickInterval()); };
    connect(values, &QValueAxis::rangeChanged, this, count);
    connect(values, &QValueAxis::tickIntervalChanged, this, count);
    SelectLinks({"20-1-0"});
    QCOMPARE(Chart()->Links(), QStringList{"20-1-0 Направление на узел 0"});
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(Chart()->Links().size(), 20);
    SelectLinks({"20-1-0"});
    QCOMPARE(Chart()->Links().size(), 1);
    QVERIFY2(most > 0 && most <= 10, qPrintable(QString::number(most)));
  }

  void EveryTitleAndEveryLineStaysReadable_data() {
    QTest::addColumn<int>("printouts");
    QTest::addColumn<int>("width");
    QTest::newRow("six weeks, a wide window") << 6 << 1000;
    QTest::newRow("six weeks, a narrow window") << 6 << 560;
    QTest::newRow("twenty weeks") << 20 << 1000;
    QTest::newRow("a year of weeks") << 52 << 800;
  }
  void EveryTitleAndEveryLineStaysReadable() {
    QFETCH(int, printouts);
    QFETCH(int, width);
    Open(WideTrendBook(printouts, 20));
    window->resize(width, 700);
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    results::TrendChart* chart = Chart();
    QCOMPARE(chart->Links().size(), 20);
    // The titles settle once the plot has its room.
    QTRY_VERIFY_WITH_TIMEOUT(!AxisTitles(chart->Chart()).empty(), 5000);
    QApplication::processEvents();
    const std::vector<QRectF> titles = AxisTitles(chart->Chart());
    QVERIFY(titles.size() >= 2);
    const QRectF whole = chart->Chart()->boundingRect();
    for (size_t i = 0; i < titles.size(); ++i) {
      QVERIFY2(whole.contains(titles[i]), "a title cut off at the chart's edge");
      for (size_t j = i + 1; j < titles.size(); ++j)
        QVERIFY2(!titles[i].intersects(titles[j]), "two titles overlap");
    }
    // Each title stands under its own printout's place (none dropped and the
    // rest shifted), the first as near the left edge as its width allows.
    const QRectF plot = chart->Chart()->plotArea();
    const double pitch = plot.width() / printouts;
    for (const QRectF& title : titles) {
      const double place = (title.center().x() - plot.left()) / pitch - 0.5;
      QVERIFY2(std::abs(place - std::round(place)) < 0.25, "a title between two places");
    }
    const QRectF first = *std::min_element(titles.begin(), titles.end(), [](const QRectF& a, const QRectF& b) {
      return a.center().x() < b.center().x();
    });
    QVERIFY(first.center().x() < plot.left() + std::max(pitch, first.width()));
    // Over a title's place its full title; every line in the legend, which scrolls when they are more than fit.
    QListWidget* legend = chart->Lines()->Legend();
    QCOMPARE(legend->count(), 20);
    QVERIFY(legend->verticalScrollBar()->maximum() > 0 ||
            legend->visualItemRect(legend->item(19)).bottom() <= legend->viewport()->height());
    QChartView* chartView = chart->Lines()->View();
    const QPoint under = chartView->mapFromScene(QPointF(plot.left() + plot.width() / printouts / 2, plot.bottom() + 4));
    QHelpEvent help(QEvent::ToolTip, under, chartView->viewport()->mapToGlobal(under));
    QApplication::sendEvent(chartView->viewport(), &help);
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), QStringLiteral("PT.PCMAC (2026-1-1 08:30)"), 2000);
  }

  void TheChartSheetShowsItsSavedChartWithItsLoneValues() {
    spreadsheet::Workbook book = WideTrendBook(5, 2);
    spreadsheet::Sheet& sheet = book.WritableSheet(1);
    const std::vector<Cells> rows = {{std::string("LTG"), std::string("Направление"), std::string("a"), std::string("b"),
                                      std::string("c"), std::string("d"), std::string("e")},
                                     {std::string("20-1-0"), std::string("Север"), 1.0, kEmpty, 3.0, kEmpty, 5.0}};
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        if (!std::holds_alternative<std::monostate>(rows[r][c]))
          sheet.At(static_cast<int32_t>(r + 1), static_cast<int32_t>(c + 1)).value = rows[r][c];
    spreadsheet::LineChart saved;
    saved.anchor = {4, 1};
    saved.markers = true;
    saved.series.push_back({"20-1-0 Север", spreadsheet::SheetRange{"График", {2, 3}, {2, 7}},
                            spreadsheet::SheetRange{"График", {1, 3}, {1, 7}}});
    sheet.AddChart(saved);
    Open(book);
    window->SelectSheet(1);
    auto* panel = dynamic_cast<results::SavedChartPanel*>(window->CurrentPanel());
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    Pieces drawn;
    for (QAbstractSeries* series : panel->Lines()->Chart()->series()) {
      const QList<QPointF> points = qobject_cast<QLineSeries*>(series)->points();
      drawn.emplace_back(points.begin(), points.end());
    }
    QCOMPARE(drawn, Line({{{0, 1}}, {{2, 3}}, {{4, 5}}}));
    QCOMPARE(panel->Lines()->Legend()->count(), 1);
  }

  void OnlyATrendsSheetHasAChart() {
    Open(TrendBook());
    QVERIFY(dynamic_cast<results::TrendLens*>(window->CurrentLens()));
    window->SelectSheet(1);
    QVERIFY(!window->CurrentPanel());
    // The same cells without the trend's kind are a list of links, with no chart.
    window.reset();
    Open(TrendBook(0, true, false));
    QVERIFY(!window->CurrentPanel());
    QVERIFY(!dynamic_cast<results::TrendLens*>(window->CurrentLens()));
  }

  void ATrendSavedWithoutItsLookIsShownAsWritten() {
    Open(TrendBook(0, false));
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    QCOMPARE(view->FrozenRows(), 1);
    QCOMPARE(view->FrozenColumns(), 2);
    const int rise = results::TrendTable{4}.RiseColumn();
    for (int row = 1; row < view->model()->rowCount(); ++row) {
      const QModelIndex cell = view->model()->index(row, rise);
      const bool rose = cell.data().toDouble() > 0;
      QCOMPARE(cell.data(Qt::FontRole).value<QFont>().bold(), rose);
      QCOMPARE(cell.data(Qt::ForegroundRole).value<QColor>(), rose ? QColor(Qt::red) : QColor());
      QVERIFY(!view->model()->index(row, rise - 1).data(Qt::FontRole).value<QFont>().bold());
    }
  }
};

int main(int argc, char** argv) {
  TrendWindowTest test;
  return RunQtTest(argc, argv, test);
}
#include "TrendWindowTest.moc"
