// The workbook window over a real conversion of the samples: what it shows,
// its frozen panes, saving, closing with an unsaved result, the alarm
// toggle, copying. Prompts are answered by a script.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "tests/support/QtTestMain.h"
#include "tests/support/ScriptedDialogs.h"
#include "tasks/CommandFileTask.h"
#include "tasks/ConversionTask.h"
#include "excel/Excel_Class.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "results/ResultWindow.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/RunPcmac.h"
#include "tests/support/ScriptedPort.h"
#include "tests/support/TempDir.h"
#include "tests/support/XlsxDump.h"
#include "tests/support/WindowChecks.h"
#include "platform/text/A1.h"

namespace fs = std::filesystem;
using spreadsheet::view::SaveAnswer;

namespace {

const std::string kPrintout = PCMAC_SOURCE_DIR "/samples/printout.txt";
const std::string kJournal = PCMAC_SOURCE_DIR "/samples/journal.xlsx";

// Data rows of a saved sheet as the toggle should see them: whether each has
// a counter that is not 0, and whether it has "err".
struct Expected {
  int links = 0, alarmed = 0, failed = 0, kept = 0;
};
Expected Classify(const testing_xlsx::DumpedSheet& sheet) {
  std::map<int, std::pair<bool, bool>> rows;
  for (const auto& [at, cell] : sheet.cells) {
    const testing_xlsx::CellPlace& place = sheet.places.at(at);
    if (place.row < 4 || place.empty) continue;
    auto& [alarmed, failed] = rows[place.row];
    if (cell.value == "err") failed = true;
    else if (place.column >= 3 && cell.value != "0") alarmed = true;
  }
  Expected e;
  for (const auto& [row, state] : rows) {
    ++e.links;
    e.alarmed += state.first;
    e.failed += state.second;
    e.kept += state.first || state.second;
  }
  return e;
}

// A menu's items as it lists them, "-" for a separator.
QStringList MenuItems(const QMenu* menu) {
  QStringList items;
  for (const QAction* item : menu->actions()) items << (item->isSeparator() ? "-" : item->text());
  return items;
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir;
  std::unique_ptr<ScriptedDialogs> prompts;
  std::shared_ptr<spreadsheet::Application> app;
  std::unique_ptr<results::ResultWindow> window;

  // What pcmac convert writes for the samples, read back by openpyxl.
  testing_xlsx::Dump CliResult() { return CliDump(*dir, {"convert", kPrintout, kJournal}, "cli.xlsx"); }

  void ExpectSameTable(const testing_xlsx::Dump& a, const testing_xlsx::Dump& b) {
    QCOMPARE(a.sheets.size(), b.sheets.size());
    for (size_t s = 0; s < a.sheets.size(); ++s) {
      QVERIFY2(a.sheets[s].cells == b.sheets[s].cells, a.sheets[s].name.c_str());
      QCOMPARE(a.sheets[s].freeze, b.sheets[s].freeze);
    }
  }

  bool BookOpen() {
    return app->read([](const spreadsheet::AppView& view) { return view.bookCount() == 1; });
  }

 private slots:
  void init() {
    dir = std::make_unique<TempDir>();
    prompts = std::make_unique<ScriptedDialogs>();
    ScriptedPort port;
    ResultSteps steps(kPrintout, kJournal);
    QVERIFY(RunConversionTask(port, steps, dir->file("report.AAG")));
    QCOMPARE(automation::HeldRunning().size(), size_t{1});
    app = std::static_pointer_cast<spreadsheet::Application>(automation::HeldRunning().back());
    window = std::make_unique<results::ResultWindow>(app, *prompts, *prompts);
    window->Show(*steps.result);
  }

  void cleanup() {
    window.reset();
    app.reset();
    for (const automation::ObjectPtr& held : automation::HeldRunning())
      automation::Call(automation::Value(held), "Quit");
  }

  void showsTheWorkbookAsTheModelHoldsIt() {
    QCOMPARE(window->BookCount(), 1);
    auto* books = window->findChild<QTabWidget*>();
    QCOMPARE(books->tabText(0), QStringLiteral("Книга1"));
    auto* sheets = static_cast<QTabWidget*>(books->widget(0));
    QCOMPARE(sheets->tabPosition(), QTabWidget::South);
    QCOMPARE(sheets->count(), 3);
    QCOMPARE(sheets->tabText(0), QStringLiteral("Лист1"));
    QCOMPARE(sheets->currentIndex(), 1);  // the active sheet
    QCOMPARE(window->windowTitle(), QStringLiteral("Книга1[*]"));
    QVERIFY(window->isWindowModified());

    window->SelectSheet(0);
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    QAbstractItemModel* model = view->model();
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("A"));
    QCOMPARE(model->headerData(27, Qt::Horizontal).toString(), QStringLiteral("AB"));
    QCOMPARE(model->headerData(0, Qt::Vertical).toInt(), 1);
    QCOMPARE(model->index(2, 0).data().toString(), QStringLiteral("Направление"));
    QCOMPARE(model->index(2, 2).data().toString(), QStringLiteral("12-50MS"));
    QCOMPARE(model->index(1, 2).data().toString(), QStringLiteral("AIN"));
    QCOMPARE(view->currentIndex(), model->index(3, 2));  // the selection cell C4
    // The last column is the view's sum of the counters, in no file.
    const int sum = model->columnCount() - 1;
    QCOMPARE(model->headerData(sum, Qt::Horizontal).toString(), QStringLiteral("Σ"));
    QCOMPARE(model->index(2, sum).data().toString(), QStringLiteral("Σ"));
    QCOMPARE(model->index(2, sum - 1).data().toString(), QStringLiteral("COUNTER VALUE"));
    // Each cell's font as the engine holds it: red bold where a counter is not 0.
    int red = 0;
    for (int row = 3; row < model->rowCount(); ++row)
      for (int column = 1; column < sum; ++column) {
        const QModelIndex index = model->index(row, column);
        const QString text = index.data().toString();
        // The link's column is highlighted only for "err", a counter when it is not 0.
        const bool highlighted = column == 1 ? text == "err" : !text.isEmpty() && text != "0";
        QCOMPARE(index.data(Qt::FontRole).value<QFont>().bold(), highlighted);
        QCOMPARE(index.data(Qt::ForegroundRole).value<QColor>(), highlighted ? QColor(Qt::red) : QColor());
        red += highlighted;
      }
    QVERIFY(red > 0);
    QVERIFY(!(model->flags(model->index(3, 3)) & Qt::ItemIsEditable));
  }

  void theFrozenRowsAndColumnsStayInViewAtTheFarCorner() {
    window->resize(500, 300);
    window->SelectSheet(0);
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    QCOMPARE(view->frozenRows(), 3);
    QCOMPARE(view->frozenColumns(), 2);
    view->scrollToBottom();
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    QVERIFY(view->verticalScrollBar()->value() > 0);
    QVERIFY(view->horizontalScrollBar()->value() > 0);
    QTableView* rows = view->frozenRowsView();
    QTableView* columns = view->frozenColumnsView();
    QVERIFY(rows->isVisible() && columns->isVisible());
    // The titles' rows are drawn at the top, the first two columns at the left.
    const int headerHeight = view->horizontalHeader()->height();
    QCOMPARE(rows->geometry().top(), view->frameWidth() + headerHeight);
    QCOMPARE(rows->indexAt(QPoint(rows->verticalHeader()->width() + 5, 2)).row(), 0);
    QCOMPARE(rows->indexAt(QPoint(rows->verticalHeader()->width() + 5, rows->height() - 2)).row(), 2);
    QCOMPARE(columns->indexAt(QPoint(2, headerHeight + rows->height() + 2)).column(), 0);
    QCOMPARE(columns->indexAt(QPoint(columns->width() - 2, headerHeight + rows->height() + 2)).column(), 1);
    // The panes' cells line up with the main view's.
    for (int column = 0; column < view->model()->columnCount(); ++column) {
      QCOMPARE(rows->columnWidth(column), view->columnWidth(column));
      QCOMPARE(columns->columnWidth(column), view->columnWidth(column));
    }
    QCOMPARE(columns->width(), view->columnWidth(0) + view->columnWidth(1));
    QCOMPARE(rows->height(), view->rowHeight(0) + view->rowHeight(1) + view->rowHeight(2));
    // And the rows beside them are the scrolled ones.
    const int firstScrolled = columns->indexAt(QPoint(2, headerHeight + rows->height() + 2)).row();
    QVERIFY(firstScrolled > 3);
  }

  void theFrozenPanesStayWithTheirRowsAndColumns() {
    const Generated data = Generate(*dir, 300);
    ScriptedPort port;
    GivenFiles steps(data.printout, data.journal);
    QVERIFY(RunConversionTask(port, steps, dir->file("report300.AAG")));
    const ProgramRun run = RunPcmac(*dir, {"convert", data.printout, data.journal, dir->file("300.xlsx"), "--report",
                                           dir->file("300.AAG")});
    QCOMPARE(run.status, 0);
    const testing_xlsx::Dump file = testing_xlsx::dumpXlsx(dir->file("300.xlsx"));
    window->ShowWorkbooks();
    QCOMPARE(window->BookCount(), 2);
    window->resize(700, 420);
    window->SelectSheet(0);
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    ExpectPanesAligned(view, file.sheets[0], "as opened");
    // Opened on C4, right after the frozen parts.
    QCOMPARE(view->columnAt(view->frozenColumnsView()->width() + 1), 2);
    QCOMPARE(view->rowAt(view->frozenRowsView()->height() + 1), 3);

    const auto keys = [&](Qt::Key key, int times, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
      for (int i = 0; i < times; ++i) QTest::keyClick(view, key, modifiers);
    };
    // Keys move the current cell; the wheel, the bars and resizing leave it.
    struct Move {
      const char* when;
      std::function<void()> move;
      bool byKeys = false;
    };
    const std::vector<Move> moves = {
        {"4 x PageDown, 24 x Right", [&] { keys(Qt::Key_PageDown, 4), keys(Qt::Key_Right, 24); }, true},
        {"the wheel",
         [&] {
           const QPointF at(view->viewport()->rect().center());
           QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), {}, QPoint(0, -360), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
           QApplication::sendEvent(view->viewport(), &wheel);
         }},
        {"the bar dragged",
         [&] {
           for (QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()}) {
             bar->setSliderDown(true);
             bar->setSliderPosition(bar->maximum() / 2 + 7);
             bar->setSliderDown(false);
           }
         }},
        {"the window resized", [&] { window->resize(930, 610); }},
        {"Ctrl+End", [&] { keys(Qt::Key_End, 1, Qt::ControlModifier); }, true},
        {"3 x Up, 5 x Left", [&] { keys(Qt::Key_Up, 3), keys(Qt::Key_Left, 5); }, true},
        {"Ctrl+Home", [&] { keys(Qt::Key_Home, 1, Qt::ControlModifier); }, true},
    };
    for (const auto& [when, move, byKeys] : moves) {
      move();
      ExpectPanesAligned(view, file.sheets[0], when);
      if (QTest::currentTestFailed()) return;
      if (!byKeys) continue;
      // The current cell is never hidden under the frozen parts.
      const QRect current = view->visualRect(view->currentIndex());
      if (view->currentIndex().column() >= 2)
        QVERIFY2(current.left() >= view->frozenColumnsView()->width(), when);
      if (view->currentIndex().row() >= 3) QVERIFY2(current.top() >= view->frozenRowsView()->height(), when);
    }
  }

  void aSelectionGrowsFromTheCellItStartedOn() {
    window->resize(800, 500);
    window->SelectSheet(0);
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    QTableView* left = view->frozenColumnsView();
    QTest::keyClick(view, Qt::Key_PageDown);
    QApplication::processEvents();
    // A cell in the frozen columns, then shift and a cell of the scrolled area.
    const int row = view->rowAt(left->y() + view->frozenRowsView()->height() + 30);
    QVERIFY(row > 3);
    const QRect start = left->visualRect(left->model()->index(row, 0));
    QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, start.center());
    QCOMPARE(view->currentIndex().row(), row);
    QCOMPARE(view->currentIndex().column(), 0);
    const QRect end = view->visualRect(view->model()->index(row + 2, 4));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, end.center());
    window->CopySelection();
    const testing_xlsx::Dump file = CliResult();
    QString expected;
    for (int r = row; r <= row + 2; ++r) {
      for (int c = 0; c <= 4; ++c) expected += FileText(file.sheets[0], r + 1, c + 1) + (c < 4 ? "\t" : "\n");
    }
    QCOMPARE(QApplication::clipboard()->text(), expected);
  }

  void onlyResultsBecomeTabsAndQuestions() {
    // A run cancelled at the journal prompt, a command-file run given the
    // printout for a journal, and an empty workbook added by hand.
    struct NoJournal : GivenFiles {
      using GivenFiles::GivenFiles;
      std::optional<std::string> JournalFile() override { return std::nullopt; }
    } cancelled(kPrintout, kJournal);
    ScriptedPort port;
    QVERIFY(!RunConversionTask(port, cancelled, dir->file("cancelled.AAG")));
    // The printout is no journal: its first cell is no LTG number.
    QVERIFY_THROWS_EXCEPTION(std::exception, RunCommandFileTask(port, kPrintout));
    const automation::Value application{automation::ObjectPtr(app)};
    automation::Read(automation::Read(application, "WorkBooks"), "Add");
    window->ShowWorkbooks();
    QCOMPARE(window->BookCount(), 1);
    QCOMPARE(app->read([](const spreadsheet::AppView& view) { return view.bookCount(); }), size_t{2});
    // Only the result is asked about, and closing the window closes it alone.
    prompts->saveAnswers = {SaveAnswer::DontSave};
    QVERIFY(window->close());
    QCOMPARE(prompts->log, QStringList{"ask Книга1"});
    QCOMPARE(window->BookCount(), 0);
    QCOMPARE(app->read([](const spreadsheet::AppView& view) { return view.bookCount(); }), size_t{1});
  }

  void aSecondRunGetsItsOwnTabAndFileName() {
    const Generated data = Generate(*dir, 40);
    ScriptedPort port;
    ResultSteps steps(data.printout, data.journal);
    QVERIFY(RunConversionTask(port, steps, dir->file("second.AAG")));
    window->Show(*steps.result);
    QCOMPARE(window->BookCount(), 2);
    QCOMPARE(window->findChild<QTabWidget*>()->currentIndex(), 1);
    prompts->files = {QString::fromStdString(dir->file("a.xlsx")), QString::fromStdString(dir->file("b.xlsx"))};
    window->SelectBook(0);
    QVERIFY(window->SaveAs());
    window->SelectBook(1);
    QVERIFY(window->SaveAs());
    QVERIFY2(prompts->fileStarts[0].endsWith("/samples/" + PrintoutStem(kPrintout) + ".xlsx"),
             qPrintable(prompts->fileStarts[0]));
    QVERIFY2(prompts->fileStarts[1].endsWith("/generated40/" + PrintoutStem(data.printout) + ".xlsx"),
             qPrintable(prompts->fileStarts[1]));
  }

  void theToolsStandInTheirPlacesOfTheMenus_data() {
    using Menu = spreadsheet::view::WorkbookWindow::Menu;
    QTest::addColumn<bool>("tools");
    QTest::addColumn<int>("menu");
    QTest::addColumn<QStringList>("items");
    const QStringList file = {"&Открыть...", "&Сохранить", "Сохранить &как...", "&Экспорт в PDF..."};
    const QStringList rest = {"&Открыть в программе электронных таблиц", "-", "&Закрыть"};
    QTest::newRow("Файл, with the tools") << true << int(Menu::File)
                                          << file + QStringList{"С&равнить с распечаткой...", "&Тренд по распечаткам..."} +
                                                 rest;
    QTest::newRow("Вид, with the tools") << true << int(Menu::View)
                                         << QStringList{"Только тракты с авариями", "Недостающие тракты"};
    QTest::newRow("Файл, the engine's own") << false << int(Menu::File) << file + rest;
    QTest::newRow("Вид, the engine's own") << false << int(Menu::View) << QStringList{};
  }
  void theToolsStandInTheirPlacesOfTheMenus() {
    QFETCH(bool, tools);
    QFETCH(int, menu);
    QFETCH(QStringList, items);
    const auto which = static_cast<spreadsheet::view::WorkbookWindow::Menu>(menu);
    if (tools) {
      QCOMPARE(MenuItems(window->MenuOf(which)), items);
      return;
    }
    spreadsheet::view::WorkbookWindow plain(app, *prompts);
    QCOMPARE(MenuItems(plain.MenuOf(which)), items);
  }

  // The check mark of "Вид → Только тракты с авариями".
  QAction* AlarmToggle() {
    for (QAction* action : window->MenuOf(results::ResultWindow::Menu::View)->actions())
      if (action->text() == QStringLiteral("Только тракты с авариями")) return action;
    return nullptr;
  }

  // What a book's view is: alarm-only or not, sorted or not, the find's count.
  void ExpectBookView(bool onlyAlarms, int sortColumn, const QString& findStatus, const char* which) {
    QVERIFY2(AlarmToggle()->isChecked() == onlyAlarms, which);
    int links = 0;
    for (spreadsheet::view::SheetLens* lens : window->CurrentBookLenses())
      if (auto* table = dynamic_cast<results::LinkLens*>(lens)) {
        QVERIFY2(table->onlyAlarms() == onlyAlarms, which);
        ++links;
      }
    QVERIFY2(links == 2, which);
    QVERIFY2(window->CurrentLens()->sortColumn() == sortColumn, which);
    QVERIFY2(window->FindStatus() == findStatus, which);
  }

  void eachBookKeepsItsOwnViewAndANewOneShowsEverything() {
    window->SelectSheet(0);
    AlarmToggle()->trigger();
    window->CurrentLens()->sortRows(2, Qt::DescendingOrder);
    window->Find(window->CurrentLens()->index(3, 1).data().toString());
    const QString found = window->FindStatus();
    QVERIFY(!found.isEmpty());
    const Generated data = Generate(*dir, 40);
    ScriptedPort port;
    ResultSteps steps(data.printout, data.journal);
    QVERIFY(RunConversionTask(port, steps, dir->file("second.AAG")));
    window->Show(*steps.result);
    window->SelectSheet(0);
    ExpectBookView(false, -1, QString(), "the new book");
    AlarmToggle()->trigger();
    ExpectBookView(true, -1, QString(), "the new book filtered");
    AlarmToggle()->trigger();
    window->SelectBook(0);
    ExpectBookView(true, 2, found, "the first book again");
    window->SelectBook(1);
    ExpectBookView(false, -1, QString(), "the new book again");
  }

  void aResultIsNamedAfterItsPrintoutsAndTheirDays_data() {
    QTest::addColumn<QString>("printout");
    QTest::addColumn<QDate>("written");
    QTest::addColumn<QString>("earlier");  // empty: no comparison
    QTest::addColumn<QDate>("earlierWritten");
    QTest::addColumn<QString>("suggested");
    QTest::newRow("a result") << "PT.txt" << QDate(2026, 11, 30) << QString() << QDate() << "PT-2026-11-30.xlsx";
    QTest::newRow("dots in the name") << "PT.week.51.txt" << QDate(2025, 12, 16) << QString() << QDate()
                                      << "PT.week.51-2025-12-16.xlsx";
    QTest::newRow("a comparison") << "PT.txt" << QDate(2026, 12, 15) << "PT-old.txt" << QDate(2026, 12, 9)
                                  << "PT-2026-12-15-PT-old-2026-12-09.xlsx";
  }

  // The printouts' days are their files' own, not the day the result is saved.
  void aResultIsNamedAfterItsPrintoutsAndTheirDays() {
    QFETCH(QString, printout);
    QFETCH(QDate, written);
    QFETCH(QString, earlier);
    QFETCH(QDate, earlierWritten);
    QFETCH(QString, suggested);
    const QString folder = QString::fromStdString(dir->file("printouts"));
    QVERIFY(QDir().mkpath(folder));
    const auto place = [&](const QString& name, const QDate& day) {
      if (name.isEmpty()) return QString();
      QFile file(folder + "/" + name);
      if (!file.open(QIODevice::WriteOnly) ||
          !file.setFileTime(QDateTime(day, QTime(23, 30)), QFileDevice::FileModificationTime))
        return QString();
      return file.fileName();
    };
    const QString newer = place(printout, written), older = place(earlier, earlierWritten);
    QVERIFY(!newer.isEmpty() && older.isEmpty() == earlier.isEmpty());
    const auto handle = app->read([](const spreadsheet::AppView& view) { return view.bookHandle(0); });
    window->Show(handle, results::ResultSource(newer, QString::fromStdString(kJournal),
                                               results::ResultSource::AllColumns(), older));
    QVERIFY(!window->SaveAs());  // cancelled at the file dialog
    QCOMPARE(prompts->fileStarts.last(), folder + "/" + suggested);
  }

  void theKeyboardReachesEverySheetBookAndMenu() {
    // A second result, so that there are books to go between.
    ScriptedPort port;
    GivenFiles steps(kPrintout, kJournal);
    QVERIFY(RunConversionTask(port, steps, dir->file("second.AAG")));
    window->ShowWorkbooks();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* books = window->findChild<QTabWidget*>();
    QCOMPARE(books->currentIndex(), 1);
    // The table has the focus from the start.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->CurrentView()));
    const auto sheet = [&] { return static_cast<QTabWidget*>(books->currentWidget())->currentIndex(); };
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    };
    QCOMPARE(sheet(), 1);
    press(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(sheet(), 0);
    press(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(sheet(), 1);
    // The second book has two sheets (SheetsInNewWorkbook was 2 by then): round to the first.
    QCOMPARE(static_cast<QTabWidget*>(books->currentWidget())->count(), 2);
    press(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(sheet(), 0);
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(books->currentIndex(), 0);
    press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(books->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->CurrentView()));
    // Alt+Ф opens the File menu, without a click first.
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(0x0424), QStringLiteral("Ф"),
                        Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QCOMPARE(static_cast<QMenu*>(QApplication::activePopupWidget())->title(), QStringLiteral("&Файл"));
    QApplication::activePopupWidget()->close();
  }

  void copyKeepsTheLookForASpreadsheetProgram() {
    const testing_xlsx::Dump file = CliResult();
    window->SelectSheet(0);
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    // A row with a red bold counter, its direction and LTG.
    int row = -1, column = -1;
    for (const auto& [at, cell] : file.sheets[0].cells) {
      const testing_xlsx::CellPlace& place = file.sheets[0].places.at(at);
      if (cell.bold && place.row > 3 && place.column > 2) {
        row = place.row - 1, column = place.column - 1;
        break;
      }
    }
    QVERIFY(row > 0);
    view->selectionModel()->select(QItemSelection(view->model()->index(row, 0), view->model()->index(row, column)),
                                   QItemSelectionModel::ClearAndSelect);
    window->CopySelection();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied->hasHtml());
    QVERIFY(copied->text().startsWith(FileText(file.sheets[0], row + 1, 1) + "\t"));
    const QString html = copied->html();
    const QString red = QStringLiteral("<td style=\"font-weight:bold;color:#ff0000;\">%1</td>")
                            .arg(FileText(file.sheets[0], row + 1, column + 1));
    QVERIFY2(html.contains(red), qPrintable(html));
    QVERIFY2(html.contains(QStringLiteral("<td>%1</td>").arg(FileText(file.sheets[0], row + 1, 1).toHtmlEscaped())),
             qPrintable(html));
  }

  void saveAsWritesWhatTheCommandLineWrites() {
    const QString path = QString::fromStdString(dir->file("gui.xlsx"));
    prompts->files = {path};
    QVERIFY(window->SaveAs());
    QCOMPARE(prompts->fileStarts.size(), 1);
    QVERIFY2(prompts->fileStarts[0].endsWith("/samples/" + PrintoutStem(kPrintout) + ".xlsx"),
             qPrintable(prompts->fileStarts[0]));
    QCOMPARE(window->windowTitle(), QStringLiteral("gui.xlsx[*]"));
    QVERIFY(!window->isWindowModified());
    ExpectSameTable(testing_xlsx::dumpXlsx(path.toStdString()), CliResult());
    // Save now writes to the same file without asking.
    QVERIFY(window->Save());
    QCOMPARE(prompts->fileStarts.size(), 1);
  }

  void aFailedSaveShowsTheReasonAndKeepsTheOldFile() {
    const std::string path = dir->file("old.xlsx");
    WriteBytes(path, "the old contents");
    prompts->files = {QString::fromStdString(path)};
    {
      const testing_files::FileSizeLimit tiny(4096);
      QVERIFY(!window->SaveAs());
    }
    QCOMPARE(ReadBytes(path), std::string("the old contents"));
    QCOMPARE(prompts->log.size(), 2);
    QVERIFY2(prompts->log[1].startsWith("failure Книга не сохранена.") && prompts->log[1].contains("old.xlsx"),
             qPrintable(prompts->log[1]));
    QVERIFY(window->isWindowModified());
  }

  void closingWithAnUnsavedResultAsks_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("bookOpen");
    QTest::addColumn<bool>("saved");
    // Closing the window closes its workbooks, as closing them does in a spreadsheet program.
    QTest::newRow("Сохранить") << int(SaveAnswer::Save) << true << false << true;
    QTest::newRow("Не сохранять") << int(SaveAnswer::DontSave) << true << false << false;
    QTest::newRow("Отмена") << int(SaveAnswer::Cancel) << false << true << false;
  }
  void closingWithAnUnsavedResultAsks() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, bookOpen);
    QFETCH(bool, saved);
    const QString path = QString::fromStdString(dir->file("kept.xlsx"));
    prompts->saveAnswers = {SaveAnswer(answer)};
    prompts->files = {path};
    QCOMPARE(window->close(), closed);
    QCOMPARE(prompts->log.first(), QStringLiteral("ask Книга1"));
    QCOMPARE(window->isVisible(), !closed);
    QCOMPARE(BookOpen(), bookOpen);
    QCOMPARE(fs::exists(path.toStdString()), saved);
  }

  void theAlarmToggleHidesTheQuietLinksOnly() {
    const testing_xlsx::Dump cli = CliResult();
    for (int sheet = 0; sheet < 2; ++sheet) {
      window->SelectSheet(sheet);
      const Expected expected = Classify(cli.sheets[size_t(sheet)]);
      QVERIFY(expected.links > expected.alarmed);
      results::LinkLens* filter = window->CurrentFilter();
      QCOMPARE(filter->rowCount(), 3 + expected.links);
      window->SetOnlyAlarms(true);
      const int kept = expected.kept;
      QCOMPARE(filter->rowCount(), 3 + kept);
      // Every row left has a counter that is not 0 or an "err".
      for (int row = 3; row < filter->rowCount(); ++row) {
        bool alarm = false;
        for (int column = 1; column < filter->columnCount(); ++column) {
          const QString text = filter->index(row, column).data().toString();
          alarm = alarm || text == "err" || (column >= 2 && !text.isEmpty() && text != "0");
        }
        QVERIFY2(alarm, qPrintable(QString::number(row)));
      }
      const results::LinkCounts counts = filter->counts();
      QCOMPARE(counts.shown, kept);
      QCOMPARE(window->StatusText(), QStringLiteral("Трактов: %1    с авариями: %2    err: %3")
                                         .arg(kept)
                                         .arg(counts.alarmed)
                                         .arg(counts.failed));
      window->SetOnlyAlarms(false);
      QCOMPARE(filter->counts(), (results::LinkCounts{expected.links, expected.alarmed, expected.failed}));
    }
    // The view changed, never the workbook.
    window->SetOnlyAlarms(true);
    prompts->files = {QString::fromStdString(dir->file("toggled.xlsx"))};
    QVERIFY(window->SaveAs());
    ExpectSameTable(testing_xlsx::dumpXlsx(dir->file("toggled.xlsx")), cli);
  }

  void copyPutsTheSelectionOnTheClipboardAsTabSeparatedText() {
    window->SelectSheet(0);
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    QAbstractItemModel* model = view->model();
    view->selectionModel()->select(QItemSelection(model->index(2, 0), model->index(3, 2)),
                                   QItemSelectionModel::ClearAndSelect);
    window->CopySelection();
    const QString expected = QStringLiteral("Направление\tLTG\t12-50MS\n%1\t%2\t%3\n")
                                 .arg(model->index(3, 0).data().toString(), model->index(3, 1).data().toString(),
                                      model->index(3, 2).data().toString());
    QCOMPARE(QApplication::clipboard()->text(), expected);
    QVERIFY(!model->index(3, 1).data().toString().isEmpty());
  }

  void openingInTheSpreadsheetProgramSavesFirst() {
    const QString path = QString::fromStdString(dir->file("opened.xlsx"));
    prompts->saveAnswers = {SaveAnswer::Save};
    prompts->files = {path};
    prompts->desktopHasProgram = false;
    window->OpenInSpreadsheetProgram();
    QCOMPARE(prompts->openedWithDesktop, QStringList{path});
    QVERIFY(fs::exists(path.toStdString()));
    QVERIFY2(prompts->log.last().startsWith("notice На этом компьютере не задана программа"),
             qPrintable(prompts->log.last()));
    QVERIFY2(prompts->log.last().contains(path), qPrintable(prompts->log.last()));
  }

  void theDesktopIsAskedForAProgramBeforeOneIsStarted_data() {
    QTest::addColumn<QString>("registered");  // what xdg-mime answers
    QTest::addColumn<bool>("opened");
    QTest::newRow("none registered") << QString() << false;
    QTest::newRow("a program registered") << QStringLiteral("calc.desktop") << true;
  }

  // The real prompts, over stand-ins for the desktop's tools first on PATH.
  void theDesktopIsAskedForAProgramBeforeOneIsStarted() {
    QFETCH(QString, registered);
    QFETCH(bool, opened);
    const QString bin = QString::fromStdString(dir->file("bin"));
    const QString asked = QString::fromStdString(dir->file("asked")), started = QString::fromStdString(dir->file("started"));
    QVERIFY(QDir().mkpath(bin));
    const auto tool = [&](const QString& name, const QString& body) {
      QFile file(bin + "/" + name);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(("#!/bin/sh\n" + body + "\n").toUtf8());
      file.close();
      file.setPermissions(file.permissions() | QFile::ExeOwner);
    };
    tool("xdg-mime", QStringLiteral("echo \"$*\" > '%1'; echo '%2'").arg(asked, registered));
    tool("xdg-open", QStringLiteral("echo \"$1\" > '%1'").arg(started));
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    qputenv("PATH", bin.toUtf8() + ":" + path);
    const QString book = QString::fromStdString(dir->file("book.xlsx"));
    spreadsheet::view::QtWorkbookPrompts desktop;
    QCOMPARE(desktop.OpenWithDesktop(book), opened);
    QFile question(asked);
    QVERIFY(question.open(QIODevice::ReadOnly));
    QCOMPARE(question.readAll().trimmed(),
             QByteArray("query default application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
    if (opened) QTRY_VERIFY(QFile::exists(started));
    else QTest::qWait(200);
    QCOMPARE(QFile::exists(started), opened);
  }
};

int main(int argc, char** argv) {
  WindowTest test;
  return RunQtTest(argc, argv, test);
}

#include "WindowTest.moc"
