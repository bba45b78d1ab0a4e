// The workbook window's ways to find the trouble fast, checked against what
// the command line writes: sorting by a column's title and the Σ column,
// find, the PDF of a sheet, the comparison with an earlier printout, the
// missing links, and saved workbooks opened again (pcmac view).
#include <QApplication>
#include <QClipboard>
#include <QCollator>
#include <QHeaderView>
#include <QImage>
#include <QLineSeries>
#include <QChart>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QWheelEvent>
#include <QtTest>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "tests/support/QtTestMain.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowChecks.h"
#include "tasks/ConversionTask.h"
#include "platform/automation/Apartment.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "results/MissingLinksDialog.h"
#include "results/Viewer.h"
#include "results/ResultWindow.h"
#include "results/TrendChart.h"
#include "tests/support/RunPcmac.h"
#include "tests/support/ScriptedPort.h"
#include "tests/support/TempDir.h"
#include "tests/support/XlsxDump.h"

namespace fs = std::filesystem;
using results::ResultSource;
using WorkbookWindow = results::ResultWindow;

namespace {

const std::string kPrintout = PCMAC_SOURCE_DIR "/samples/printout.txt";
const std::string kJournal = PCMAC_SOURCE_DIR "/samples/journal.xlsx";

// The link rows of a saved sheet (from 1), in the file's order.
std::vector<int> FileLinkRows(const testing_xlsx::DumpedSheet& sheet, int firstRow = 4) {
  std::set<int> rows;
  for (const auto& [at, place] : sheet.places)
    if (place.row >= firstRow && !place.empty) rows.insert(place.row);
  return {rows.begin(), rows.end()};
}

// A whole number written in a cell of the file, or nothing.
std::optional<long long> FileNumber(const QString& text) {
  bool ok = false;
  const long long number = text.toLongLong(&ok);
  return ok ? std::optional<long long>(number) : std::nullopt;
}

// A link's counters added up as the file holds them, "err" and other texts as 0.
long long FileSum(const testing_xlsx::DumpedSheet& sheet, int row) {
  long long sum = 0;
  for (int column = 3; column <= FileColumns(sheet); ++column)
    sum += FileNumber(FileText(sheet, row, column)).value_or(0);
  return sum;
}

// Whether the file shows an alarm in a link's row: a counter that is not 0,
// or one above 0 where an alarm is a rise; "err" anywhere counts too.
bool FileAlarm(const testing_xlsx::DumpedSheet& sheet, int row, bool rise) {
  for (int column = 1; column <= FileColumns(sheet); ++column) {
    const QString text = FileText(sheet, row, column);
    if (text == "err") return true;
    if (column < 3 || text.isEmpty()) continue;
    if (rise ? FileNumber(text).value_or(0) > 0 : text != "0") return true;
  }
  return false;
}

// The file's rows (from 1) that the view shows, in its order.
std::vector<int> ShownFileRows(const QTableView* view) {
  std::vector<int> rows;
  for (int row = 0; row < view->model()->rowCount(); ++row) rows.push_back(FileRow(view, row) + 1);
  return rows;
}

// The order the links should take, sorted by a key the test reads from the
// file; keys in a later group stand last whichever way, ties keep the file's order.
struct RankedKey {
  int group = 0;  // 0 a value, 1 empty, 2 "err"
  std::vector<double> value;
};
using RowKey = std::function<RankedKey(int row)>;
std::vector<int> ExpectedOrder(std::vector<int> rows, const RowKey& key, bool descending) {
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    const RankedKey ka = key(a), kb = key(b);
    if (ka.group != kb.group) return ka.group < kb.group;
    return descending ? ka.value > kb.value : ka.value < kb.value;
  });
  return rows;
}

QAction* MenuAction(QMainWindow* window, const QString& text) {
  for (QAction* action : window->menuBar()->findChildren<QAction*>())
    if (action->text().remove('&') == text) return action;
  return nullptr;
}

// The text pdftotext finds on one page, in its layout.
QString PdfPageText(const TempDir& dir, const std::string& pdf, int page) {
  const ProgramRun run = RunProgram(dir, "/usr/bin/pdftotext",
                                    {"-layout", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"});
  if (run.status != 0) throw std::runtime_error("pdftotext: " + run.err);
  return QString::fromStdString(run.out);
}

// pdfinfo's value of a field ("Pages", "Page size").
QString PdfInfo(const TempDir& dir, const std::string& pdf, const QString& field) {
  const ProgramRun run = RunProgram(dir, "/usr/bin/pdfinfo", {pdf});
  if (run.status != 0) throw std::runtime_error("pdfinfo: " + run.err);
  for (const QString& line : QString::fromStdString(run.out).split('\n'))
    if (line.startsWith(field + ":")) return line.mid(field.size() + 1).trimmed();
  return {};
}

// The links of a page of the PDF, top down: the first "L1-L2-P" of each
// line, or "err" for the row of an unreadable block.
QStringList PdfLinks(const QString& page) {
  static const QRegularExpression link(QStringLiteral("(?:^|\\s)'?(\\d+-\\d+-\\d+)'?(?:\\s|$)"));
  static const QRegularExpression failed(QStringLiteral("^\\s*err\\s+err\\s"));
  QStringList links;
  for (const QString& line : page.split('\n')) {
    const QRegularExpressionMatch found = link.match(line);
    if (found.hasMatch()) links << found.captured(1);
    else if (failed.match(line).hasMatch()) links << QStringLiteral("err");
  }
  return links;
}

QString BareLink(const QString& text) {
  QString bare = text;
  return bare.remove('\'');
}

// Whether the window's current book shows each sheet of the file as it is:
// every text, bold and red, the names and the frozen panes; nothing more
// but the view's Σ.
void ExpectBookShowsFile(WorkbookWindow& window, const testing_xlsx::Dump& file) {
  // The sheet's tabs hold its table, or the table over its panel.
  QWidget* tabs = window.CurrentView();
  while (tabs && !qobject_cast<QTabWidget*>(tabs)) tabs = tabs->parentWidget();
  auto* sheets = static_cast<QTabWidget*>(tabs);
  QCOMPARE(sheets->count(), static_cast<int>(file.sheets.size()));
  for (size_t s = 0; s < file.sheets.size(); ++s) {
    const testing_xlsx::DumpedSheet& expected = file.sheets[s];
    window.SelectSheet(static_cast<int>(s));
    QCOMPARE(sheets->tabText(static_cast<int>(s)), QString::fromStdString(expected.name));
    // Through the sheet's lens: the look a file kept no fonts for is the lens's.
    const spreadsheet::view::SheetLens* lens = window.CurrentLens();
    const int sumColumn = window.CurrentFilter() ? window.CurrentFilter()->sumColumn() : -1;
    const spreadsheet::view::SheetModel* model = lens->sheetModel();
    for (const auto& [at, cell] : expected.cells) {
      const testing_xlsx::CellPlace& place = expected.places.at(at);
      const QModelIndex index = lens->mapFromSource(model->index(place.row - 1, place.column - 1));
      QVERIFY2(index.data().toString() == FileText(expected, place.row, place.column), at.c_str());
      QVERIFY2(index.data(Qt::FontRole).value<QFont>().bold() == cell.bold, at.c_str());
      const bool red = index.data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red);
      QVERIFY2(red == (place.paletteIndex == 3), at.c_str());
    }
    for (int row = 0; row < model->rowCount(); ++row)
      for (int column = 0; column < model->columnCount(); ++column)
        if (column != sumColumn && !model->text(row, column).isEmpty())
          QVERIFY2(model->text(row, column) == FileText(expected, row + 1, column + 1),
                   qPrintable(QStringLiteral("%1 %2:%3").arg(QString::fromStdString(expected.name)).arg(row).arg(column)));
    const auto* view = window.CurrentView();
    const QString freeze = view->frozenRows() ? QString::fromStdString(text::formatA1(view->frozenRows() + 1,
                                                                                      view->frozenColumns() + 1))
                                              : QStringLiteral("-");
    QCOMPARE(freeze, QString::fromStdString(expected.freeze));
  }
}

// Whether the alarm-only view of a sheet keeps the titles and exactly the
// links the file shows an alarm in.
void ExpectAlarmsKept(WorkbookWindow& window, const testing_xlsx::DumpedSheet& sheet, bool rise) {
  std::vector<int> expected = {1, 2, 3};
  int quiet = 0;
  for (const int row : FileLinkRows(sheet)) {
    if (FileAlarm(sheet, row, rise)) expected.push_back(row);
    else ++quiet;
  }
  QVERIFY(quiet > 0);
  QCOMPARE(ShownFileRows(window.CurrentView()), expected);
}

}  // namespace

class FindTroubleTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir;
  std::unique_ptr<ScriptedDialogs> prompts;
  std::shared_ptr<spreadsheet::Application> app;
  std::unique_ptr<WorkbookWindow> window;

  testing_xlsx::Dump Cli(std::vector<std::string> args, const std::string& out) {
    return CliDump(*dir, std::move(args), out);
  }

  // A conversion shown in the window as a result of this run.
  void ShowResult(const std::string& printout, const std::string& journal, const ColumnSelections& columns) {
    ScriptedPort port;
    port.columns = columns;
    ResultSteps steps(printout, journal);
    QVERIFY(RunConversionTask(port, steps, dir->file("report.AAG")));
    window->Show(*steps.result);
  }

  size_t OpenBooks() const {
    return app->read([](const spreadsheet::AppView& view) { return view.bookCount(); });
  }

  static ColumnSelections Columns(std::initializer_list<int> boxes) {
    ColumnSelections selected{};
    for (const int box : boxes) selected[static_cast<size_t>(box - 2)] = true;
    return selected;
  }

 private slots:
  void init() {
    dir = std::make_unique<TempDir>();
    prompts = std::make_unique<ScriptedDialogs>();
    window = nullptr;
    ScriptedPort port;
    ResultSteps steps(kPrintout, kJournal);
    QVERIFY(RunConversionTask(port, steps, dir->file("report.AAG")));
    app = std::static_pointer_cast<spreadsheet::Application>(automation::HeldRunning().back());
    window = std::make_unique<WorkbookWindow>(app, *prompts, *prompts);
    window->Show(*steps.result);
    window->resize(900, 600);
  }

  void cleanup() {
    window.reset();
    app.reset();
    for (const automation::ObjectPtr& held : automation::HeldRunning())
      automation::Call(automation::Value(held), "Quit");
  }

  void clickingATitleSortsAndTheThirdClickPutsTheFileOrderBack_data() {
    QTest::addColumn<QString>("title");
    QTest::newRow("Σ") << "Σ";
    QTest::newRow("a counter with err") << "12-50MS";
    QTest::newRow("LTG, in the frozen pane") << "LTG";
  }
  void clickingATitleSortsAndTheThirdClickPutsTheFileOrderBack() {
    QFETCH(QString, title);
    const testing_xlsx::Dump cli = Cli({"convert", kPrintout, kJournal}, "cli.xlsx");
    const testing_xlsx::DumpedSheet& file = cli.sheets[0];
    window->SelectSheet(0);
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    int column = FileColumns(file);  // the view's Σ
    for (int c = 1; c <= FileColumns(file); ++c)
      if (FileText(file, 3, c) == title) column = c - 1;
    const RowKey key = [&](int row) -> RankedKey {
      if (column == FileColumns(file)) return {0, {double(FileSum(file, row))}};
      const QString text = FileText(file, row, column + 1);
      if (text == "err") return {2, {}};
      if (text.isEmpty()) return {1, {}};
      std::vector<double> value;
      for (const QString& part : BareLink(text).split('-')) value.push_back(part.toDouble());
      return {0, value};
    };
    const std::vector<int> links = FileLinkRows(file);
    std::vector<int> fileOrder = {1, 2, 3};
    fileOrder.insert(fileOrder.end(), links.begin(), links.end());

    struct Click {
      const char* when;
      std::optional<Qt::SortOrder> order;
    };
    for (const auto& [when, order] : {Click{"first click", Qt::DescendingOrder},
                                      Click{"second click", Qt::AscendingOrder}, Click{"third click", std::nullopt}}) {
      ClickTitle(view, column);
      std::vector<int> expected = fileOrder;
      if (order) {
        const std::vector<int> sorted = ExpectedOrder(links, key, *order == Qt::DescendingOrder);
        expected = {1, 2, 3};
        expected.insert(expected.end(), sorted.begin(), sorted.end());
      }
      QVERIFY2(ShownFileRows(view) == expected, when);
      QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), order ? column : -1);
      if (order) QCOMPARE(view->horizontalHeader()->sortIndicatorOrder(), *order);
    }
    // The view's sums are the file's, whatever the order; the workbook has no such column.
    ClickTitle(view, FileColumns(file));
    const int sum = FileColumns(file);
    QCOMPARE(view->model()->index(2, sum).data().toString(), QStringLiteral("Σ"));
    for (int row = 3; row < view->model()->rowCount(); ++row)
      QCOMPARE(view->model()->index(row, sum).data().toString(),
               QString::number(FileSum(file, FileRow(view, row) + 1)));
    // Saved while sorted: the file is the command line's.
    prompts->files = {QString::fromStdString(dir->file("sorted.xlsx"))};
    QVERIFY(window->SaveAs());
    const testing_xlsx::Dump saved = testing_xlsx::dumpXlsx(dir->file("sorted.xlsx"));
    QCOMPARE(saved.sheets.size(), cli.sheets.size());
    for (size_t s = 0; s < saved.sheets.size(); ++s) {
      QVERIFY(saved.sheets[s].cells == cli.sheets[s].cells);
      QCOMPARE(saved.sheets[s].freeze, cli.sheets[s].freeze);
    }
  }

  void theFrozenPanesStayBesideTheSortedLinks() {
    const Generated data = Generate(*dir, 300);
    ShowResult(data.printout, data.journal, ResultSource::AllColumns());
    const testing_xlsx::Dump file = Cli({"convert", data.printout, data.journal}, "300.xlsx");
    window->resize(700, 420);
    window->SelectSheet(0);
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    ClickTitle(view, FileColumns(file.sheets[0]));  // Σ, the worst links first
    QVERIFY(FileRow(view, 3) != 3);
    ExpectPanesAligned(view, file.sheets[0], "sorted by Σ");
    const auto keys = [&](Qt::Key key, int times, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
      for (int i = 0; i < times; ++i) QTest::keyClick(view, key, modifiers);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"4 x PageDown, 20 x Right", [&] { keys(Qt::Key_PageDown, 4), keys(Qt::Key_Right, 20); }},
        {"the wheel",
         [&] {
           const QPointF at(view->viewport()->rect().center());
           QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), {}, QPoint(0, -360), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
           QApplication::sendEvent(view->viewport(), &wheel);
         }},
        {"sorted ascending", [&] { ClickTitle(view, FileColumns(file.sheets[0])); }},
        {"only alarms", [&] { window->SetOnlyAlarms(true); }},
        {"Ctrl+End", [&] { keys(Qt::Key_End, 1, Qt::ControlModifier); }},
        {"the file's order again", [&] { ClickTitle(view, FileColumns(file.sheets[0])); }},
    };
    for (const auto& [when, move] : moves) {
      move();
      ExpectPanesAligned(view, file.sheets[0], when);
      if (QTest::currentTestFailed()) return;
    }
  }

  void findGoesThroughBothSheets_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("wanted");  // as the file has it
    QTest::newRow("a direction on both sheets, in capitals") << "РЖЕВ" << "Ржев";
    QTest::newRow("е for ё") << "волочек" << "Волочёк";
    QTest::newRow("part of an LTG") << "-10-2" << "-10-2";
    QTest::newRow("nothing") << "Лондон" << "Лондон";
  }
  void findGoesThroughBothSheets() {
    QFETCH(QString, typed);
    QFETCH(QString, wanted);
    const testing_xlsx::Dump file = Cli({"convert", kPrintout, kJournal}, "cli.xlsx");
    struct Place {
      int sheet, row;
      bool operator==(const Place&) const = default;
    };
    std::vector<Place> expected;
    for (int s = 0; s < 2; ++s)
      for (const int row : FileLinkRows(file.sheets[size_t(s)]))
        if (FileText(file.sheets[size_t(s)], row, 1).contains(wanted) ||
            FileText(file.sheets[size_t(s)], row, 2).contains(wanted))
          expected.push_back({s, row});
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->SelectSheet(0);
    window->CurrentView()->setCurrentIndex(window->CurrentView()->model()->index(0, 0));
    QTest::keyClick(window->CurrentView(), Qt::Key_F, Qt::ControlModifier);
    auto* edit = window->findChild<QLineEdit*>();
    QVERIFY(edit->isVisible());
    for (const QChar c : typed) QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    const int count = static_cast<int>(expected.size());
    if (count == 0) {
      QCOMPARE(window->FindStatus(), QStringLiteral("0 из 0"));
      return;
    }
    const auto here = [&] {
      auto* books = window->findChild<QTabWidget*>();
      const int sheet = static_cast<QTabWidget*>(books->currentWidget())->currentIndex();
      return Place{sheet, FileRow(window->CurrentView(), window->CurrentView()->currentIndex().row()) + 1};
    };
    // Typing finds the first; Enter goes on round the book, Shift+Enter back.
    int at = 0;
    const auto expectAt = [&](const char* when) {
      QVERIFY2(here() == expected[size_t(at)], when);
      QCOMPARE(window->FindStatus(), QStringLiteral("%1 из %2").arg(at + 1).arg(count));
    };
    expectAt("typed");
    for (int i = 0; i < count; ++i) {
      QTest::keyClick(edit, Qt::Key_Return);
      at = (at + 1) % count;
      expectAt("Enter");
    }
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    at = (at + count - 1) % count;
    expectAt("Shift+Enter");
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!edit->isVisible());
    QCOMPARE(window->FindStatus(), QString());
  }

  void theComparisonBookIsWhatTheCommandLineWrites() {
    const Generated data = Generate(*dir, 60);
    const ColumnSelections columns = Columns({2, 3, 4, 5, 30, 41, 44});
    ShowResult(data.later, data.journal, columns);
    QCOMPARE(window->BookCount(), 2);
    QVERIFY(MenuAction(window.get(), "Сравнить с распечаткой...")->isEnabled());
    prompts->files = {QString::fromStdString(data.printout)};
    window->CompareWithPrintout();
    QTRY_VERIFY_WITH_TIMEOUT(!window->TaskRunning(), 20000);
    QCOMPARE(prompts->log, QStringList{"open printout"});
    QCOMPARE(window->BookCount(), 3);
    const testing_xlsx::Dump cli =
        Cli({"compare", data.printout, data.later, data.journal, "--columns", "2,3,4,5,30,41,44"}, "compare.xlsx");
    ExpectBookShowsFile(*window, cli);
    if (QTest::currentTestFailed()) return;
    // Only the rises (and "err") under the alarm-only view; the links gone all stay.
    window->SetOnlyAlarms(true);
    window->SelectSheet(0);
    ExpectAlarmsKept(*window, cli.sheets[0], true);
    window->SelectSheet(2);
    QCOMPARE(window->CurrentFilter()->rowCount(), static_cast<int>(FileLinkRows(cli.sheets[2], 2).size()) + 1);
    // Saved, it is the command line's file, under a name of its own.
    prompts->files = {QString::fromStdString(dir->file("window-compare.xlsx"))};
    QVERIFY(window->SaveAs());
    QVERIFY2(prompts->fileStarts.last().endsWith("/" + PrintoutStem(data.later) + "-" + PrintoutStem(data.printout) +
                                                 ".xlsx"),
             qPrintable(prompts->fileStarts.last()));
    const testing_xlsx::Dump saved = testing_xlsx::dumpXlsx(dir->file("window-compare.xlsx"));
    QCOMPARE(saved.sheets.size(), cli.sheets.size());
    for (size_t s = 0; s < saved.sheets.size(); ++s) {
      QVERIFY(saved.sheets[s].cells == cli.sheets[s].cells);
      QCOMPARE(saved.sheets[s].name, cli.sheets[s].name);
      QCOMPARE(saved.sheets[s].freeze, cli.sheets[s].freeze);
    }
  }

  // The printouts chosen in the dialog, copied under names whose order by
  // number differs from their order by letter.
  QStringList TrendPrintouts(const Generated& data) {
    const std::string second = dir->file("day-10.txt"), first = dir->file("day-2.txt");
    fs::copy_file(data.later, second);
    fs::copy_file(data.printout, first);
    return {QString::fromStdString(second), QString::fromStdString(first)};
  }

  // What `pcmac trend` writes for the two printouts in the order of their names.
  testing_xlsx::Dump TrendCli(const std::vector<std::string>& options, const std::string& journal) {
    std::vector<std::string> args = {"trend", journal, dir->file("trend.xlsx"), dir->file("day-2.txt"),
                                     dir->file("day-10.txt")};
    args.insert(args.end(), options.begin(), options.end());
    const ProgramRun run = RunPcmac(*dir, args);
    if (run.status != 0) throw std::runtime_error(run.err);
    // The command line's is its application's first book, with a third, empty sheet.
    testing_xlsx::Dump trend = testing_xlsx::dumpXlsx(dir->file("trend.xlsx"));
    if (trend.sheets.size() == 3 && trend.sheets[2].cells.empty()) trend.sheets.resize(2);
    return trend;
  }

  void theTrendFromTheMenuIsWhatTheCommandLineWrites() {
    const Generated data = Generate(*dir, 60);
    ShowResult(data.later, data.journal, Columns({2, 3, 4, 5, 30, 41, 44}));
    QAction* trend = MenuAction(window.get(), "Тренд по распечаткам...");
    QVERIFY(trend->isEnabled());
    prompts->fileLists = {TrendPrintouts(data)};
    trend->trigger();
    QVERIFY(window->TaskRunning());
    QVERIFY(!trend->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!window->TaskRunning(), 20000);
    // The result's journal and columns: nothing more is asked.
    QCOMPARE(prompts->log, QStringList{"open printouts"});
    QCOMPARE(prompts->fileStarts, QStringList{QFileInfo(QString::fromStdString(data.later)).absolutePath()});
    QCOMPARE(window->BookCount(), 3);
    const testing_xlsx::Dump cli = TrendCli({"--columns", "2,3,4,5,30,41,44"}, data.journal);
    ExpectBookShowsFile(*window, cli);
    if (QTest::currentTestFailed()) return;
    // A trend is no one printout's result: no comparison, no missing links of its own.
    QVERIFY(!MenuAction(window.get(), "Сравнить с распечаткой...")->isEnabled());
    QVERIFY(trend->isEnabled());
    // The chart under "Тренд" draws the selected links' cells of the file.
    window->SelectSheet(0);
    auto* chart = dynamic_cast<results::TrendChart*>(window->CurrentPanel());
    QVERIFY(chart);
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    view->selectionModel()->select(QItemSelection(view->model()->index(1, 1), view->model()->index(3, 1)),
                                   QItemSelectionModel::ClearAndSelect);
    QApplication::processEvents();
    const testing_xlsx::DumpedSheet& sheet = cli.sheets[0];
    QStringList expected;
    std::map<QString, std::vector<QPointF>> points;
    for (int row = 2; row <= 4; ++row) {
      const QString name = results::LinkLineName(FileText(sheet, row, 2), FileText(sheet, row, 1));
      bool number = false;
      for (int p = 0; p < 2; ++p) {
        const double value = FileText(sheet, row, 3 + p).toDouble(&number);
        if (number) points[name].push_back(QPointF(p, value));
      }
      if (!points[name].empty()) expected << name;
    }
    QVERIFY(!expected.isEmpty());
    QCOMPARE(chart->links(), expected);
    std::map<QString, std::vector<QPointF>> drawn;
    for (QAbstractSeries* series : chart->chart()->series()) {
      const auto* line = static_cast<QLineSeries*>(series);
      for (const QPointF& point : line->points()) drawn[line->name()].push_back(point);
    }
    for (const QString& name : expected) QCOMPARE(drawn[name], points[name]);
    // Saved under its first and last printouts' names.
    prompts->files = {QString::fromStdString(dir->file("window-trend.xlsx"))};
    QVERIFY(window->SaveAs());
    QVERIFY2(prompts->fileStarts.last().endsWith("/trend-" + PrintoutStem(dir->file("day-2.txt")) + "-" +
                                                 PrintoutStem(dir->file("day-10.txt")) + ".xlsx"),
             qPrintable(prompts->fileStarts.last()));
  }

  void aTrendForABookOfAFileAsksForTheJournal_data() {
    QTest::addColumn<int>("printouts");  // how many of the two are chosen
    QTest::addColumn<bool>("journal");   // whether one is chosen
    QTest::addColumn<QStringList>("log");
    QTest::newRow("both, and the journal") << 2 << true << QStringList{"open printouts", "open journal"};
    QTest::newRow("the journal cancelled") << 2 << false << QStringList{"open printouts", "open journal cancelled"};
    QTest::newRow("one printout")
        << 1 << true
        << QStringList{"open printouts",
                       "failure Для тренда нужны хотя бы две распечатки: выберите их вместе в одном окне."};
    QTest::newRow("none") << 0 << true << QStringList{"open printouts cancelled"};
  }
  void aTrendForABookOfAFileAsksForTheJournal() {
    QFETCH(int, printouts);
    QFETCH(bool, journal);
    QFETCH(QStringList, log);
    const Generated data = Generate(*dir, 30);
    QVERIFY(window->OpenWorkbook(QString::fromStdString(kJournal)));
    QVERIFY(!window->CurrentSource());
    prompts->fileLists = {TrendPrintouts(data).mid(0, printouts)};
    prompts->files = {journal ? QString::fromStdString(data.journal) : QString()};
    const int books = window->BookCount();
    MenuAction(window.get(), "Тренд по распечаткам...")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window->TaskRunning(), 20000);
    QCOMPARE(prompts->log, log);
    const bool made = printouts == 2 && journal;
    QCOMPARE(window->BookCount(), books + made);
    // Every counter, as the command line counts them without --columns.
    if (made)
      ExpectBookShowsFile(*window, TrendCli({}, data.journal));
  }

  // A comparison from the window, in an application of its own, and a
  // conversion on another thread, in the window's; each makes its own book,
  // right to the last sheet.
  void aComparisonAndAConversionAtOnceEachGetTheirOwnBook() {
    const Generated data = Generate(*dir, 60);
    ShowResult(data.later, data.journal, Columns({2, 3, 4, 5, 44}));
    prompts->files = {QString::fromStdString(data.printout)};
    window->CompareWithPrintout();
    std::optional<TaskResult> made;
    std::thread conversion([&] {
      automation::ApartmentScope apartment;
      ScriptedPort port;
      port.columns = Columns({6, 7, 41});
      ResultSteps steps(kPrintout, kJournal);
      if (RunConversionTask(port, steps, dir->file("at-once.AAG"))) made = steps.result;
    });
    QTRY_VERIFY_WITH_TIMEOUT(!window->TaskRunning(), 20000);
    conversion.join();
    QVERIFY(made.has_value());
    QCOMPARE(window->BookCount(), 3);
    ExpectBookShowsFile(
        *window, Cli({"compare", data.printout, data.later, data.journal, "--columns", "2,3,4,5,44"}, "c.xlsx"));
    if (QTest::currentTestFailed()) return;
    window->Show(*made);
    QCOMPARE(window->BookCount(), 4);
    // The command line's is its application's first book, with a third, empty sheet.
    testing_xlsx::Dump converted = Cli({"convert", kPrintout, kJournal, "--columns", "6,7,41"}, "v.xlsx");
    converted.sheets.resize(2);
    ExpectBookShowsFile(*window, converted);
  }

  void theFindHintIsTheSheets_data() {
    QTest::addColumn<bool>("result");  // the conversion's book, or a file opened as it is
    QTest::addColumn<int>("sheet");
    QTest::addColumn<QString>("hint");
    QTest::newRow("a result's sheet of links") << true << 0 << "направление или LTG";
    QTest::newRow("a result's empty sheet") << true << 2 << "текст в ячейках";
    QTest::newRow("a plain book") << false << 0 << "текст в ячейках";
  }
  void theFindHintIsTheSheets() {
    QFETCH(bool, result);
    QFETCH(int, sheet);
    QFETCH(QString, hint);
    if (!result) QVERIFY(window->OpenWorkbook(QString::fromStdString(kJournal)));
    window->SelectSheet(sheet);
    QCOMPARE(window->findChild<QLineEdit*>()->placeholderText(), hint);
  }

  // What a conversion running in the window's application would meet there
  // while and after a tool ran: the same books, the same active one, and
  // that application still the running one.
  void aToolLeavesTheWindowsApplicationAsItWas_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("books");  // the window's, after it
    QTest::newRow("comparison") << "Сравнить с распечаткой..." << 2;
    QTest::newRow("trend") << "Тренд по распечаткам..." << 2;
    QTest::newRow("missing links") << "Недостающие тракты" << 1;
  }
  void aToolLeavesTheWindowsApplicationAsItWas() {
    QFETCH(QString, tool);
    QFETCH(int, books);
    const auto activeName = [&] {
      return app->read([](const spreadsheet::AppView& view) { return view.activeBook()->name(); });
    };
    const std::string active = activeName();
    const size_t open = OpenBooks();
    prompts->files = {QString::fromStdString(kPrintout)};
    prompts->fileLists = {{QString::fromStdString(kPrintout), QString::fromStdString(kPrintout)}};
    MenuAction(window.get(), tool)->trigger();
    QVERIFY(window->TaskRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!window->TaskRunning(), 20000);
    QCOMPARE(window->BookCount(), books);
    QCOMPARE(OpenBooks(), open);
    QCOMPARE(activeName(), active);
    QVERIFY(automation::GetActiveObject(spreadsheet::kProgId).get() == app.get());
  }

  void aComparisonThatFailsSaysWhyAndLeavesNoBook() {
    // The result's journal is gone by the time of the comparison.
    const std::string journal = dir->file("journal.xlsx");
    fs::copy_file(kJournal, journal);
    ShowResult(kPrintout, journal, ResultSource::AllColumns());
    fs::remove(journal);
    const size_t books = OpenBooks();
    prompts->files = {QString::fromStdString(kPrintout)};
    window->CompareWithPrintout();
    QTRY_VERIFY_WITH_TIMEOUT(!window->TaskRunning(), 20000);
    QCOMPARE(prompts->log.size(), 2);
    QVERIFY2(prompts->log[1].startsWith("failure Сравнение не выполнено.\nНе могу открыть файл"),
             qPrintable(prompts->log[1]));
    QCOMPARE(OpenBooks(), books);
    QCOMPARE(window->BookCount(), 2);
  }

  void theMissingLinksTableListsWhatTheCommandPrints() {
    const ProgramRun run = RunPcmac(*dir, {"missing", kPrintout, kJournal});
    QCOMPARE(run.status, 0);
    const QStringList lines = QString::fromStdString(run.out).split('\n', Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    const size_t books = OpenBooks();
    window->ShowMissingLinks();
    QTRY_VERIFY_WITH_TIMEOUT(window->MissingLinksTable() != nullptr, 20000);
    results::MissingLinksDialog* table = window->MissingLinksTable();
    QCOMPARE(table->table()->rowCount(), lines.size());
    for (int row = 0; row < lines.size(); ++row) {
      const QStringList fields = lines[row].split('\t');
      for (int column = 0; column < 3; ++column)
        QCOMPARE(table->table()->item(row, column)->text(), fields.value(column));
    }
    const QString summary = QString::fromStdString(run.err).trimmed().split('\n').last();
    QVERIFY(table->findChild<QLabel*>()->text() == summary);
    QTest::mouseClick(table->findChild<QPushButton*>("copy"), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(run.out));
    // The steps' own workbook went again; no tab for it.
    QCOMPARE(OpenBooks(), books);
    window->ShowWorkbooks();
    QCOMPARE(window->BookCount(), 1);
  }

  // The missing links' table of the samples, shown, active, its table focused.
  results::MissingLinksDialog* OpenMissingLinks() {
    window->ShowMissingLinks();
    if (!QTest::qWaitFor([&] { return window->MissingLinksTable() != nullptr; }, 20000)) return nullptr;
    results::MissingLinksDialog* dialog = window->MissingLinksTable();
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog)) return nullptr;
    dialog->table()->setFocus();
    return dialog;
  }

  void theMissingLinksTableCopiesWhatTheKeysTake_data() {
    QTest::addColumn<int>("selected");  // the row clicked first; -1 none
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("copied");    // rows on the clipboard; -1 every row
    QTest::newRow("Enter copies nothing") << -1 << QKeySequence(Qt::Key_Return) << 0;
    QTest::newRow("Enter on a row copies nothing") << 1 << QKeySequence(Qt::Key_Return) << 0;
    QTest::newRow("Ctrl+A, Ctrl+C: every row") << -1 << QKeySequence(QStringLiteral("Ctrl+A, Ctrl+C")) << -1;
    QTest::newRow("Ctrl+C: the row selected") << 1 << QKeySequence(QStringLiteral("Ctrl+C")) << 1;
  }

  void theMissingLinksTableCopiesWhatTheKeysTake() {
    QFETCH(int, selected);
    QFETCH(QKeySequence, keys);
    QFETCH(int, copied);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    results::MissingLinksDialog* dialog = OpenMissingLinks();
    QVERIFY(dialog);
    QTableWidget* table = dialog->table();
    QVERIFY(table->rowCount() > 1);
    if (selected >= 0) QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                                         table->visualRect(table->model()->index(selected, 1)).center());
    for (int k = 0; k < keys.count(); ++k) QTest::keySequence(QApplication::focusWidget(), QKeySequence(keys[k]));
    const int rows = copied < 0 ? table->rowCount() : copied;
    QString expected = rows == 0 ? QStringLiteral("before") : QString();
    if (rows > 0) {
      const int first = copied < 0 ? 0 : selected;
      for (int row = first; row < first + rows; ++row)
        for (int column = 0; column < 3; ++column)
          expected += table->item(row, column)->text() + (column < 2 ? '\t' : '\n');
    }
    QCOMPARE(QApplication::clipboard()->text(), expected);
    QCOMPARE(dialog->copiedText(), rows == 0 ? QString() : QStringLiteral("Скопировано строк: %1").arg(rows));
    QVERIFY(dialog->isVisible());
  }

  void tabReachesEveryButtonOfTheMissingLinksTable() {
    results::MissingLinksDialog* dialog = OpenMissingLinks();
    QVERIFY(dialog);
    QSet<QWidget*> reached;
    for (int step = 0; step < 6; ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      reached.insert(QApplication::focusWidget());
    }
    const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 2);
    for (QPushButton* button : buttons) QVERIFY2(reached.contains(button), qPrintable(button->text()));
    QVERIFY(reached.contains(dialog->table()));
  }

  void thePdfHoldsWhatTheSheetShowsWithItsTitlesOnEveryPage() {
    const testing_xlsx::Dump cli = Cli({"convert", kPrintout, kJournal}, "cli.xlsx");
    const testing_xlsx::DumpedSheet& file = cli.sheets[0];
    window->SelectSheet(0);
    window->SetOnlyAlarms(true);
    ClickTitle(window->CurrentView(), FileColumns(file));  // Σ, descending
    std::vector<int> alarmed;
    for (const int row : FileLinkRows(file))
      if (FileAlarm(file, row, false)) alarmed.push_back(row);
    QStringList expected;
    for (const int row : ExpectedOrder(alarmed, [&](int row) { return RankedKey{0, {double(FileSum(file, row))}}; }, true))
      expected << FileText(file, row, 2);
    const std::string pdf = dir->file("alarms.pdf");
    prompts->files = {QString::fromStdString(pdf)};
    QVERIFY(window->ExportPdf());
    QVERIFY2(prompts->fileStarts[0].endsWith("_Лист1.pdf"), qPrintable(prompts->fileStarts[0]));
    // Landscape A4.
    const QStringList size = PdfInfo(*dir, pdf, "Page size").split(' ');
    QVERIFY(std::abs(size.value(0).toDouble() - 841.89) < 1 && std::abs(size.value(2).toDouble() - 595.28) < 1);
    // Few rows, many columns: a page per band of columns, each with the
    // titles, the frozen columns and every row in the view's order.
    const int pages = PdfInfo(*dir, pdf, "Pages").toInt();
    QVERIFY(pages >= 2);
    int titles = 0, sums = 0;
    for (int page = 1; page <= pages; ++page) {
      const QString text = PdfPageText(*dir, pdf, page);
      QVERIFY2(text.contains(QStringLiteral("Книга1 — Лист1")), qPrintable(text));
      QVERIFY2(text.contains(QStringLiteral("стр. %1 из %2").arg(page).arg(pages)), qPrintable(text));
      QVERIFY2(text.contains("Направление") && text.contains("LTG"), qPrintable(text));
      QCOMPARE(PdfLinks(text), expected);
      for (auto found = QRegularExpression("(?<!\\S)\\S+MS(?!\\S)").globalMatch(text); found.hasNext(); found.next())
        ++titles;
      sums += static_cast<int>(text.count(QStringLiteral("Σ")));
    }
    int fileTitles = 0;
    for (int column = 3; column <= FileColumns(file); ++column) fileTitles += FileText(file, 3, column).endsWith("MS");
    QCOMPARE(titles, fileTitles);
    QCOMPARE(sums, 1);
    // Red bold kept: a bold face is used, and the first page has red on it.
    const ProgramRun fonts = RunProgram(*dir, "/usr/bin/pdffonts", {pdf});
    QVERIFY2(fonts.out.find("Bold") != std::string::npos, fonts.out.c_str());
    QCOMPARE(RunProgram(*dir, "/usr/bin/pdftoppm", {"-r", "60", "-f", "1", "-l", "1", "-png", pdf, dir->file("page")})
                 .status,
             0);
    QString png;
    for (const auto& entry : fs::directory_iterator(dir->path()))
      if (entry.path().filename().string().rfind("page-", 0) == 0) png = QString::fromStdString(entry.path().string());
    const QImage image(png);
    QVERIFY(!image.isNull());
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        red += pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80;
      }
    QVERIFY(red > 0);
  }

  void aLongSheetGoesOverPagesInItsOrder() {
    const Generated data = Generate(*dir, 300);
    ShowResult(data.printout, data.journal, Columns({2, 3}));
    const testing_xlsx::Dump cli = Cli({"convert", data.printout, data.journal, "--columns", "2,3"}, "300.xlsx");
    window->SelectSheet(0);
    const std::string pdf = dir->file("all.pdf");
    prompts->files = {QString::fromStdString(pdf)};
    QVERIFY(window->ExportPdf());
    const int pages = PdfInfo(*dir, pdf, "Pages").toInt();
    QVERIFY(pages >= 3);
    QStringList links;
    for (int page = 1; page <= pages; ++page) {
      const QString text = PdfPageText(*dir, pdf, page);
      for (const char* title : {"Направление", "LTG", "12-50MS", "50-100MS", "Σ"})
        QVERIFY2(text.contains(QString::fromUtf8(title)), qPrintable(QStringLiteral("page %1: %2").arg(page).arg(title)));
      const QStringList here = PdfLinks(text);
      QVERIFY(!here.isEmpty());
      links << here;
    }
    QStringList expected;
    for (const int row : FileLinkRows(cli.sheets[0])) expected << FileText(cli.sheets[0], row, 2);
    QCOMPARE(links, expected);
  }

  void pcmacViewShowsASavedWorkbookAsItWasSaved() {
    const testing_xlsx::Dump result = Cli({"convert", kPrintout, kJournal}, "result.xlsx");
    const Generated data = Generate(*dir, 60);
    const testing_xlsx::Dump changes =
        Cli({"compare", data.printout, data.later, data.journal}, "changes.xlsx");
    ScriptedDialogs viewerPrompts;
    std::unique_ptr<WorkbookWindow> viewer =
        results::OpenViewer(viewerPrompts, viewerPrompts, {QString::fromStdString(dir->file("result.xlsx"))});
    QCOMPARE(viewer->BookCount(), 1);
    QCOMPARE(viewer->windowTitle(), QStringLiteral("result.xlsx[*]"));
    QVERIFY(!viewer->isWindowModified());
    ExpectBookShowsFile(*viewer, result);
    if (QTest::currentTestFailed()) return;
    // Saved again, or as another file, it keeps its look, which the reader dropped.
    const std::string before = ReadBytes(dir->file("result.xlsx"));
    QVERIFY(viewer->Save());
    QCOMPARE(ReadBytes(dir->file("result.xlsx")), before);
    viewerPrompts.files = {QString::fromStdString(dir->file("copy.xlsx"))};
    QVERIFY(viewer->SaveAs());
    const testing_xlsx::Dump copy = testing_xlsx::dumpXlsx(dir->file("copy.xlsx"));
    QVERIFY(copy.sheets.size() == result.sheets.size() && copy.sheets[0].cells == result.sheets[0].cells);
    // A workbook of another format is never written over as xlsx.
    const std::string xls = dir->file("journal.xls");
    fs::copy_file(PCMAC_SOURCE_DIR "/tests/fixtures/io/journal.xls", xls);
    QVERIFY(viewer->OpenWorkbook(QString::fromStdString(xls)));
    QVERIFY(viewer->Save());
    QCOMPARE(ReadBytes(xls), ReadBytes(PCMAC_SOURCE_DIR "/tests/fixtures/io/journal.xls"));
    viewer->SelectBook(0);
    // Nothing that needs the printout is offered.
    QVERIFY(!MenuAction(viewer.get(), "Сравнить с распечаткой...")->isEnabled());
    QVERIFY(!MenuAction(viewer.get(), "Недостающие тракты")->isEnabled());
    // Файл → Открыть... for more; a comparison judges its alarms by the rises.
    viewerPrompts.files = {QString::fromStdString(dir->file("changes.xlsx"))};
    viewer->Open();
    QCOMPARE(viewer->BookCount(), 3);
    ExpectBookShowsFile(*viewer, changes);
    viewer->SetOnlyAlarms(true);
    viewer->SelectSheet(0);
    ExpectAlarmsKept(*viewer, changes.sheets[0], true);
    // The same file again is the tab it has; a file that is no workbook is told.
    QVERIFY(viewer->OpenWorkbook(QString::fromStdString(dir->file("result.xlsx"))));
    QCOMPARE(viewer->BookCount(), 3);
    QCOMPARE(viewer->findChild<QTabWidget*>()->currentIndex(), 0);
    const std::string bad = dir->file("bad.xlsx");
    WriteBytes(bad, "no workbook");
    QVERIFY(!viewer->OpenWorkbook(QString::fromStdString(bad)));
    QVERIFY2(viewerPrompts.log.last().startsWith("failure Книга " + QString::fromStdString(bad) + " не открыта."),
             qPrintable(viewerPrompts.log.last()));
  }

  void pcmacViewRefusesWhatItCannotShow_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("no workbook") << QStringList{"view"} << true << 2 << "pcmac view: нужна хотя бы одна книга";
    QTest::newRow("no such file") << QStringList{"view", "/nonexistent/a.xlsx"} << true << 1
                                  << "pcmac view: нет файла книги /nonexistent/a.xlsx";
    QTest::newRow("no graphical session") << QStringList{"view", QString::fromStdString(kJournal)} << false << 2
                                          << "pcmac view: окну нужен графический сеанс";
  }
  void pcmacViewRefusesWhatItCannotShow() {
    QFETCH(QStringList, args);
    QFETCH(bool, display);
    QFETCH(int, status);
    QFETCH(QString, message);
    std::vector<std::string> arguments;
    for (const QString& arg : args) arguments.push_back(arg.toStdString());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (display || (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
                      entry.rfind("QT_QPA_PLATFORM=", 0) != 0))
        env.push_back(entry);
    }
    const ProgramRun run = RunProgram(*dir, PCMAC_BINARY, arguments, &env, std::chrono::seconds(20));
    QCOMPARE(run.status, status);
    QVERIFY2(QString::fromStdString(run.err).startsWith(message), run.err.c_str());
  }
};

int main(int argc, char** argv) {
  FindTroubleTest test;
  return RunQtTest(argc, argv, test);
}

#include "FindTroubleTest.moc"
