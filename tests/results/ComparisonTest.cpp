// The comparison with an earlier printout from the window, checked against
// what the command line writes, and what a tool leaves behind.
#include "tests/results/ResultChecks.h"

class ComparisonTest : public QObject, ResultFixture {
  Q_OBJECT

 private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  void TheComparisonBookIsWhatTheCommandLineWrites() {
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
    prompts->files = {QString::fromStdString(dir->File("window-compare.xlsx"))};
    QVERIFY(window->SaveAs());
    QVERIFY2(prompts->fileStarts.last().endsWith("/" + PrintoutStem(data.later) + "-" + PrintoutStem(data.printout) +
                                                 ".xlsx"),
             qPrintable(prompts->fileStarts.last()));
    const testing_xlsx::Dump saved = testing_xlsx::DumpXlsx(dir->File("window-compare.xlsx"));
    QCOMPARE(saved.sheets.size(), cli.sheets.size());
    for (size_t s = 0; s < saved.sheets.size(); ++s) {
      QVERIFY(saved.sheets[s].cells == cli.sheets[s].cells);
      QCOMPARE(saved.sheets[s].name, cli.sheets[s].name);
      QCOMPARE(saved.sheets[s].freeze, cli.sheets[s].freeze);
    }
  }

  // A comparison from the window, in an application of its own, and a
  // conversion on another thread, in the window's; each makes its own book,
  // right to the last sheet.
  void AComparisonAndAConversionAtOnceEachGetTheirOwnBook() {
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
      if (RunConversionTask(port, steps, dir->File("at-once.AAG"))) made = steps.result;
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

  // What a conversion running in the window's application would meet there
  // while and after a tool ran: the same books, the same active one, and
  // that application still the running one.
  void AToolLeavesTheWindowsApplicationAsItWas_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("books");  // the window's, after it
    QTest::newRow("comparison") << "Сравнить с распечаткой..." << 2;
    QTest::newRow("trend") << "Тренд по распечаткам..." << 2;
    QTest::newRow("missing links") << "Недостающие тракты" << 1;
  }
  void AToolLeavesTheWindowsApplicationAsItWas() {
    QFETCH(QString, tool);
    QFETCH(int, books);
    const auto activeName = [&] {
      return app->Read([](const spreadsheet::AppView& view) { return view.ActiveBook()->Name(); });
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

  void AComparisonThatFailsSaysWhyAndLeavesNoBook() {
    // The result's journal is gone by the time of the comparison.
    const std::string journal = dir->File("journal.xlsx");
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
};

int main(int argc, char** argv) {
  ComparisonTest test;
  return RunQtTest(argc, argv, test);
}

#include "ComparisonTest.moc"
