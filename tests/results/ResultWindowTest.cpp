// The engineer's tools in the workbook window over a conversion of the
// samples: which books are results, the tools in their menus, each book's
// own view, a result's name, the alarm toggle.
#include "tests/support/SampleWindow.h"

// Drives the workbook window as an engineer would and reads its state back through the window, the
// application and the scripted prompts. Qt Test calls init and cleanup around each test and each
// data row, so tests share no books or answers. Answers for dialogs go into prompts before the
// action that asks; afterwards its log and fileStarts tell what was asked and which path was
// offered. Tests needing another result run a conversion on generated data, then hand its result
// to window->Show.
class ResultWindowTest : public QObject, SampleWindow {
  Q_OBJECT

 private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  void OnlyResultsBecomeTabsAndQuestions() {
    // A run cancelled at the journal prompt, a command-file run given the
    // printout for a journal, and an empty workbook added by hand.
    struct NoJournal : GivenFiles {
      using GivenFiles::GivenFiles;
      // An empty optional is how the run learns that the prompt was cancelled. It then ends by
      // returning false, unlike the unreadable journal below, which throws.
      std::optional<std::string> JournalFile() override { return std::nullopt; }
    } cancelled(kPrintout, kJournal);
    ScriptedPort port;
    QVERIFY(!RunConversionTask(port, cancelled, dir->File("cancelled.AAG")));
    // The printout is no journal: its first cell is no LTG number.
    QVERIFY_THROWS_EXCEPTION(std::exception, RunCommandFileTask(port, kPrintout));
    const automation::Value application{automation::ObjectPtr(app)};
    automation::Read(automation::Read(application, "WorkBooks"), "Add");
    window->ShowWorkbooks();
    QCOMPARE(window->BookCount(), 1);
    // The application counts two books, the samples' result and the one added by hand, while the
    // window counts one. So neither the cancelled nor the failed run left a book behind.
    QCOMPARE(app->Read([](const spreadsheet::AppView& view) { return view.BookCount(); }), size_t{2});
    // Only the result is asked about, and closing the window closes it alone.
    prompts->saveAnswers = {SaveAnswer::DontSave};
    // DontSave lets the close go on. The single scripted answer is enough because one book is
    // asked about.
    QVERIFY(window->close());
    QCOMPARE(prompts->log, QStringList{"ask Книга1"});
    QCOMPARE(window->BookCount(), 0);
    // The book added by hand outlives the window, since it was never one of the window's.
    QCOMPARE(app->Read([](const spreadsheet::AppView& view) { return view.BookCount(); }), size_t{1});
  }

  void ASecondRunGetsItsOwnTabAndFileName() {
    const Generated data = Generate(*dir, 40);
    ScriptedPort port;
    ResultSteps steps(data.printout, data.journal);
    // The result is dereferenced on the next line, so the run has to be checked first; a failed
    // QVERIFY leaves the test here.
    QVERIFY(RunConversionTask(port, steps, dir->File("second.AAG")));
    window->Show(*steps.result);
    QCOMPARE(window->BookCount(), 2);
    QCOMPARE(window->findChild<QTabWidget*>()->currentIndex(), 1);
    // Answers are used in order: a.xlsx for the save of book 0, b.xlsx for that of book 1.
    prompts->files = {QString::fromStdString(dir->File("a.xlsx")), QString::fromStdString(dir->File("b.xlsx"))};
    window->SelectBook(0);
    QVERIFY(window->SaveAs());
    window->SelectBook(1);
    QVERIFY(window->SaveAs());
    // The offered path is the folder of the book's own printout plus that printout's stem, so two
    // open results don't suggest the same file.
    QVERIFY2(prompts->fileStarts[0].endsWith("/samples/" + PrintoutStem(kPrintout) + ".xlsx"),
             qPrintable(prompts->fileStarts[0]));
    QVERIFY2(prompts->fileStarts[1].endsWith("/generated40/" + PrintoutStem(data.printout) + ".xlsx"),
             qPrintable(prompts->fileStarts[1]));
  }

  void TheToolsStandInTheirPlacesOfTheMenus_data() {
    using Menu = spreadsheet::view::WorkbookWindow::Menu;
    QTest::addColumn<bool>("tools");
    QTest::addColumn<int>("menu");
    QTest::addColumn<QStringList>("items");
    // An ampersand marks the letter that works as the keyboard shortcut, and "-" in the lists
    // stands for a separator.
    const QStringList file = {"&Открыть...", "&Сохранить", "Сохранить &как...", "&Экспорт в PDF..."};
    const QStringList rest = {"&Открыть в программе электронных таблиц", "-", "&Закрыть"};
    // The two tools stand between the PDF export and the entry that opens the book in a
    // spreadsheet program; the same lists without them make the engine's own menu further down.
    QTest::newRow("Файл, with the tools") << true << int(Menu::File)
                                          << file + QStringList{"С&равнить с распечаткой...", "&Тренд по распечаткам..."} +
                                                 rest;
    QTest::newRow("Вид, with the tools") << true << int(Menu::View)
                                         << QStringList{"Только тракты с авариями", "Недостающие тракты"};
    QTest::newRow("Файл, the engine's own") << false << int(Menu::File) << file + rest;
    QTest::newRow("Вид, the engine's own") << false << int(Menu::View) << QStringList{};
  }
  void TheToolsStandInTheirPlacesOfTheMenus() {
    QFETCH(bool, tools);
    QFETCH(int, menu);
    QFETCH(QStringList, items);
    const auto which = static_cast<spreadsheet::view::WorkbookWindow::Menu>(menu);
    if (tools) {
      QCOMPARE(MenuItems(window->MenuOf(which)), items);
      return;
    }
    // The base window class over the same application shows the menus without the tools, so an
    // item that leaked into the engine would be seen here.
    spreadsheet::view::WorkbookWindow plain(app, *prompts);
    QCOMPARE(MenuItems(plain.MenuOf(which)), items);
  }

  // The check mark of "Вид → Только тракты с авариями".
  QAction* AlarmToggle() {
    // Qt Test runs private slots that return void and take no arguments. This helper returns a
    // pointer and the next one takes parameters, so neither is run as a test.
    for (QAction* action : window->MenuOf(results::ResultWindow::Menu::View)->actions())
      if (action->text() == QStringLiteral("Только тракты с авариями")) return action;
    return nullptr;
  }

  // What a book's view is: alarm-only or not, sorted or not, the find's count.
  void ExpectBookView(bool onlyAlarms, int sortColumn, const QString& findStatus, const char* which) {
    // A failing QVERIFY2 returns from this helper alone and the calling test goes on, so the
    // message names the step that failed.
    QVERIFY2(AlarmToggle()->isChecked() == onlyAlarms, which);
    int links = 0;
    for (spreadsheet::view::SheetLens* lens : window->CurrentBookLenses())
      if (auto* table = dynamic_cast<results::LinkLens*>(lens)) {
        QVERIFY2(table->OnlyAlarms() == onlyAlarms, which);
        ++links;
      }
    // Both sheets' link tables must have been met; without this count a book with no such table
    // would pass the loop unchecked.
    QVERIFY2(links == 2, which);
    // A sort column of -1 means the rows stand in their unsorted order.
    QVERIFY2(window->CurrentLens()->sortColumn() == sortColumn, which);
    QVERIFY2(window->FindStatus() == findStatus, which);
  }

  void EachBookKeepsItsOwnViewAndANewOneShowsEverything() {
    window->SelectSheet(0);
    AlarmToggle()->trigger();
    window->CurrentLens()->SortRows(2, Qt::DescendingOrder);
    // Row 3 is the first link under the three title rows. Its text is read after filtering and
    // sorting, so it is sure to be in view and the find has a match.
    window->Find(window->CurrentLens()->index(3, 1).data().toString());
    // The status must not be empty, or it could not be told from the new book's, which has had no
    // find.
    const QString found = window->FindStatus();
    QVERIFY(!found.isEmpty());
    const Generated data = Generate(*dir, 40);
    ScriptedPort port;
    ResultSteps steps(data.printout, data.journal);
    QVERIFY(RunConversionTask(port, steps, dir->File("second.AAG")));
    window->Show(*steps.result);
    window->SelectSheet(0);
    ExpectBookView(false, -1, QString(), "the new book");
    // Switching the new book on and off again leaves the two books in opposite states, so the
    // first book's check mark can't be a leftover of the second's.
    AlarmToggle()->trigger();
    ExpectBookView(true, -1, QString(), "the new book filtered");
    AlarmToggle()->trigger();
    window->SelectBook(0);
    ExpectBookView(true, 2, found, "the first book again");
    window->SelectBook(1);
    ExpectBookView(false, -1, QString(), "the new book again");
  }

  void AResultIsNamedAfterItsPrintoutsAndTheirDays_data() {
    QTest::addColumn<QString>("printout");
    QTest::addColumn<QDate>("written");
    QTest::addColumn<QString>("earlier");  // empty: no comparison
    QTest::addColumn<QDate>("earlierWritten");
    QTest::addColumn<QString>("suggested");
    QTest::newRow("a result") << "PT.txt" << QDate(2026, 11, 30) << QString() << QDate() << "PT-2026-11-30.xlsx";
    // Only the last extension is cut: PT.week.51.txt gives PT.week.51, then the day.
    QTest::newRow("dots in the name") << "PT.week.51.txt" << QDate(2025, 12, 16) << QString() << QDate()
                                      << "PT.week.51-2025-12-16.xlsx";
    // The newer printout and its day come first, then the earlier one with its own.
    QTest::newRow("a comparison") << "PT.txt" << QDate(2026, 12, 15) << "PT-old.txt" << QDate(2026, 12, 9)
                                  << "PT-2026-12-15-PT-old-2026-12-09.xlsx";
  }

  // The printouts' days are their files' own, not the day the result is saved.
  void AResultIsNamedAfterItsPrintoutsAndTheirDays() {
    QFETCH(QString, printout);
    QFETCH(QDate, written);
    QFETCH(QString, earlier);
    QFETCH(QDate, earlierWritten);
    QFETCH(QString, suggested);
    const QString folder = QString::fromStdString(dir->File("printouts"));
    QVERIFY(QDir().mkpath(folder));
    // Makes an empty file last modified on the given day. An empty string comes back both for an
    // empty name and for a failure, which the check after the calls tells apart.
    const auto place = [&](const QString& name, const QDate& day) {
      if (name.isEmpty()) return QString();
      QFile file(folder + "/" + name);
      // The file must be open for its time to be set. At 23:30 local time, a day wrongly taken in
      // UTC would be the next one in zones behind UTC.
      if (!file.open(QIODevice::WriteOnly) ||
          !file.setFileTime(QDateTime(day, QTime(23, 30)), QFileDevice::FileModificationTime))
        return QString();
      return file.fileName();
    };
    const QString newer = place(printout, written), older = place(earlier, earlierWritten);
    // The older path may be empty only when no earlier printout was asked for: with PT-old.txt
    // given, an empty path means the file could not be made.
    QVERIFY(!newer.isEmpty() && older.isEmpty() == earlier.isEmpty());
    // The application's first book is shown again under a new source. The empty printouts serve
    // for their names and times alone.
    const auto handle = app->Read([](const spreadsheet::AppView& view) { return view.GetBookHandle(0); });
    window->Show(handle, results::ResultSource(newer, QString::fromStdString(kJournal),
                                               results::ResultSource::AllColumns(), older));
    // No file was scripted, so the dialog returns nothing, yet the path it started with has been
    // recorded.
    QVERIFY(!window->SaveAs());  // cancelled at the file dialog
    QCOMPARE(prompts->fileStarts.last(), folder + "/" + suggested);
  }

  // Turned on or off, the alarm-only view keeps the current link current and
  // in view; a quiet link it hides gives its place to the next link shown.
  void TheAlarmToggleKeepsTheCurrentLinkInView_data() {
    QTest::addColumn<bool>("alarmed");
    QTest::newRow("a link with an alarm") << true;
    QTest::newRow("a quiet link") << false;
  }
  void TheAlarmToggleKeepsTheCurrentLinkInView() {
    QFETCH(bool, alarmed);
    const Generated data = Generate(*dir, 600);
    ScriptedPort port;
    ResultSteps steps(data.printout, data.journal);
    QVERIFY(RunConversionTask(port, steps, dir->File("many.AAG")));
    window->Show(*steps.result);
    window->resize(900, 500);
    window->SelectSheet(0);
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    results::LinkLens* lens = window->CurrentFilter();
    QVERIFY(lens);
    const auto hasAlarm = [&](int row) {
      // Columns 0 and 1 name the link and the sum is left out, so just the counters decide. An
      // empty cell or "0" is quiet; "err" counts as an alarm.
      for (int column = 2; column < lens->SumColumn(); ++column) {
        const QString text = lens->index(row, column).data().toString();
        if (text == "err" || (!text.isEmpty() && text != "0")) return true;
      }
      return false;
    };
    // A link far down the list, of the kind asked for, with a link with an alarm after it.
    int row = lens->rowCount() * 3 / 4;
    while (row < lens->rowCount() && hasAlarm(row) != alarmed) ++row;
    QVERIFY(row < lens->rowCount() - 1);
    int next = row + 1;
    while (next < lens->rowCount() && !hasAlarm(next)) ++next;
    // An alarmed link stays itself. For a quiet one at row 450 with the next alarm at 452, the
    // link of row 452 is expected.
    if (alarmed) next = row;
    QVERIFY(next < lens->rowCount());
    const auto linkOf = [&](const QModelIndex& index) { return index.siblingAtColumn(1).data().toString(); };
    // The link is remembered by its text because its row number changes when rows are hidden or
    // shown.
    const QString kept = linkOf(lens->index(next, 1));
    view->setCurrentIndex(lens->index(row, 1));
    view->scrollTo(view->currentIndex());
    QApplication::processEvents();
    // Turning the view off must not bring back the quiet link: the one that took its place stays
    // current.
    for (const bool only : {true, false}) {
      window->SetOnlyAlarms(only);
      QApplication::processEvents();
      QCOMPARE(linkOf(view->currentIndex()), kept);
      QVERIFY2(view->viewport()->rect().contains(view->visualRect(view->currentIndex())),
               only ? "after turning on" : "after turning off");
    }
  }

  void TheAlarmToggleHidesTheQuietLinksOnly() {
    const testing_xlsx::Dump cli = CliResult();
    for (int sheet = 0; sheet < 2; ++sheet) {
      window->SelectSheet(sheet);
      const Expected expected = Classify(cli.sheets[size_t(sheet)]);
      // With no quiet link on the sheet, hiding would change nothing and the checks below would
      // prove nothing.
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
          // Column 1 holds the link's name, which is neither empty nor "0", so numbers count from
          // column 2 on.
          alarm = alarm || text == "err" || (column >= 2 && !text.isEmpty() && text != "0");
        }
        QVERIFY2(alarm, qPrintable(QString::number(row)));
      }
      const results::LinkCounts counts = filter->Counts();
      QCOMPARE(counts.shown, kept);
      // The other sheet's links are named, so that one sheet is not read as the whole printout.
      const int other = 1 - sheet;
      QCOMPARE(window->StatusText(), QStringLiteral("Трактов: %1    с авариями: %2    err: %3    на листе Лист%4: %5")
                                         .arg(kept)
                                         .arg(counts.alarmed)
                                         .arg(counts.failed)
                                         .arg(other + 1)
                                         .arg(Classify(cli.sheets[size_t(other)]).links));
      // Off again before the next sheet, whose first row count expects all its links.
      window->SetOnlyAlarms(false);
      QCOMPARE(filter->Counts(), (results::LinkCounts{expected.links, expected.alarmed, expected.failed}));
    }
    // The view changed, never the workbook.
    window->SetOnlyAlarms(true);
    prompts->files = {QString::fromStdString(dir->File("toggled.xlsx"))};
    QVERIFY(window->SaveAs());
    ExpectSameTable(testing_xlsx::DumpXlsx(dir->File("toggled.xlsx")), cli);
  }
};

int main(int argc, char** argv) {
  ResultWindowTest test;
  return RunQtTest(argc, argv, test);
}

#include "ResultWindowTest.moc"
