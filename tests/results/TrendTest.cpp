// The trend over printouts from the window, checked against what the command
// line writes.
#include "tests/results/ResultChecks.h"

class TrendTest : public QObject, ResultFixture {
  Q_OBJECT

 private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  // The printouts chosen in the dialog, copied under names whose order by
  // number differs from their order by letter.
  QStringList TrendPrintouts(const Generated& data) {
    const std::string second = dir->File("day-10.txt"), first = dir->File("day-2.txt");
    fs::copy_file(data.later, second);
    fs::copy_file(data.printout, first);
    return {QString::fromStdString(second), QString::fromStdString(first)};
  }

  // What `pcmac trend` writes for the two printouts in the order of their names.
  testing_xlsx::Dump TrendCli(const std::vector<std::string>& options, const std::string& journal) {
    std::vector<std::string> args = {"trend", journal, dir->File("trend.xlsx"), dir->File("day-2.txt"),
                                     dir->File("day-10.txt")};
    args.insert(args.end(), options.begin(), options.end());
    const ProgramRun run = RunPcmac(*dir, args);
    if (run.status != 0) throw std::runtime_error(run.err);
    // The command line's is its application's first book, with a third, empty sheet.
    testing_xlsx::Dump trend = testing_xlsx::DumpXlsx(dir->File("trend.xlsx"));
    if (trend.sheets.size() == 3 && trend.sheets[2].cells.empty()) trend.sheets.resize(2);
    return trend;
  }

  void TheTrendFromTheMenuIsWhatTheCommandLineWrites() {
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
    QCOMPARE(chart->Links(), expected);
    std::map<QString, std::vector<QPointF>> drawn;
    for (QAbstractSeries* series : chart->Chart()->series()) {
      const auto* line = static_cast<QLineSeries*>(series);
      for (const QPointF& point : line->points()) drawn[line->name()].push_back(point);
    }
    for (const QString& name : expected) QCOMPARE(drawn[name], points[name]);
    // Saved under its first and last printouts' names.
    prompts->files = {QString::fromStdString(dir->File("window-trend.xlsx"))};
    QVERIFY(window->SaveAs());
    QVERIFY2(prompts->fileStarts.last().endsWith("/trend-" + PrintoutStem(dir->File("day-2.txt")) + "-" +
                                                 PrintoutStem(dir->File("day-10.txt")) + ".xlsx"),
             qPrintable(prompts->fileStarts.last()));
  }

  void ATrendForABookOfAFileAsksForTheJournal_data() {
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
  void ATrendForABookOfAFileAsksForTheJournal() {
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
};

int main(int argc, char** argv) {
  TrendTest test;
  return RunQtTest(argc, argv, test);
}

#include "TrendTest.moc"
