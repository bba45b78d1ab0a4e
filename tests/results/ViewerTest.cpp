// Saved workbooks opened again (pcmac view): shown as they were saved, and
// what the command refuses.
#include "tests/results/ResultChecks.h"

// Tests the viewer from two sides: in process, through a WorkbookWindow whose dialogs are
// scripted, and from outside, by running the built binary and judging its exit status and stderr.
// The first test makes its workbooks with the command itself and keeps one window open to the end,
// so each step relies on the tabs and files left by the steps before it. The second runs once for
// each row of its data function.
class ViewerTest : public QObject, ResultFixture {
  Q_OBJECT

 private slots:
  // Qt Test calls init and cleanup around each data row too, so every refusal starts afresh.
  void init() { Start(); }
  void cleanup() { Stop(); }

  void PcmacViewShowsASavedWorkbookAsItWasSaved() {
    const testing_xlsx::Dump result = Cli({"convert", kPrintout, kJournal}, "result.xlsx");
    const Generated data = Generate(*dir, 60);
    const testing_xlsx::Dump changes =
        Cli({"compare", data.printout, data.later, data.journal}, "changes.xlsx");
    ScriptedDialogs viewerPrompts;
    // One object fills both dialog roles, so the scripted answers and the log of messages are kept
    // in one place.
    std::unique_ptr<WorkbookWindow> viewer =
        results::OpenViewer(viewerPrompts, viewerPrompts, {QString::fromStdString(dir->File("result.xlsx"))});
    QCOMPARE(viewer->BookCount(), 1);
    // Qt keeps the [*] placeholder in windowTitle() and draws a mark there only while the window
    // is modified.
    QCOMPARE(viewer->windowTitle(), QStringLiteral("result.xlsx[*]"));
    QVERIFY(!viewer->isWindowModified());
    ExpectBookShowsFile(*viewer, result);
    // A failed check inside a helper returns from the helper alone, so the test has to stop itself
    // here.
    if (QTest::currentTestFailed()) return;
    // Saved again, or as another file, it keeps its look, which the reader dropped.
    const std::string before = ReadBytes(dir->File("result.xlsx"));
    QVERIFY(viewer->Save());
    QCOMPARE(ReadBytes(dir->File("result.xlsx")), before);
    viewerPrompts.files = {QString::fromStdString(dir->File("copy.xlsx"))};
    QVERIFY(viewer->SaveAs());
    const testing_xlsx::Dump copy = testing_xlsx::DumpXlsx(dir->File("copy.xlsx"));
    QVERIFY(copy.sheets.size() == result.sheets.size() && copy.sheets[0].cells == result.sheets[0].cells);
    // A workbook of another format is never written over as xlsx.
    const std::string xls = dir->File("journal.xls");
    // Save is called on this book, so a copy is opened and the fixture stays as the reference for
    // the comparison.
    fs::copy_file(PCMAC_SOURCE_DIR "/tests/fixtures/io/journal.xls", xls);
    QVERIFY(viewer->OpenWorkbook(QString::fromStdString(xls)));
    QVERIFY(viewer->Save());
    QCOMPARE(ReadBytes(xls), ReadBytes(PCMAC_SOURCE_DIR "/tests/fixtures/io/journal.xls"));
    viewer->SelectBook(0);
    // Nothing that needs the printout is offered.
    QVERIFY(!MenuAction(viewer.get(), "Сравнить с распечаткой...")->isEnabled());
    QVERIFY(!MenuAction(viewer.get(), "Недостающие тракты")->isEnabled());
    // Файл → Открыть... for more; a comparison judges its alarms by the rises.
    viewerPrompts.files = {QString::fromStdString(dir->File("changes.xlsx"))};
    viewer->Open();
    // Three tabs: result.xlsx, journal.xls and changes.xlsx. SaveAs to copy.xlsx added none.
    QCOMPARE(viewer->BookCount(), 3);
    ExpectBookShowsFile(*viewer, changes);
    viewer->SetOnlyAlarms(true);
    viewer->SelectSheet(0);
    ExpectAlarmsKept(*viewer, changes.sheets[0], true);
    // The same file again is the tab it has; a file that is no workbook is told.
    QVERIFY(viewer->OpenWorkbook(QString::fromStdString(dir->File("result.xlsx"))));
    QCOMPARE(viewer->BookCount(), 3);
    // changes.xlsx was opened last, so index 0 shows that the existing tab was brought forward,
    // still known as result.xlsx after SaveAs.
    QCOMPARE(viewer->findChild<QTabWidget*>()->currentIndex(), 0);
    const std::string bad = dir->File("bad.xlsx");
    WriteBytes(bad, "no workbook");
    QVERIFY(!viewer->OpenWorkbook(QString::fromStdString(bad)));
    QVERIFY2(viewerPrompts.log.last().startsWith("failure Книга " + QString::fromStdString(bad) + " не открыта."),
             qPrintable(viewerPrompts.log.last()));
  }

  void PcmacViewRefusesWhatItCannotShow_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // Status 2 goes with a call that names no book or has no session, 1 with a named file that
    // does not exist.
    QTest::newRow("no workbook") << QStringList{"view"} << true << 2 << "pcmac view: нужна хотя бы одна книга";
    QTest::newRow("no such file") << QStringList{"view", "/nonexistent/a.xlsx"} << true << 1
                                  << "pcmac view: нет файла книги /nonexistent/a.xlsx";
    // Names a journal that exists, so the missing session is the only thing left to refuse.
    QTest::newRow("no graphical session") << QStringList{"view", QString::fromStdString(kJournal)} << false << 2
                                          << "pcmac view: окну нужен графический сеанс";
  }
  void PcmacViewRefusesWhatItCannotShow() {
    QFETCH(QStringList, args);
    QFETCH(bool, display);
    QFETCH(int, status);
    QFETCH(QString, message);
    std::vector<std::string> arguments;
    for (const QString& arg : args) arguments.push_back(arg.toStdString());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      // With display false these three variables are left out. QT_QPA_PLATFORM goes too, since a
      // platform such as offscreen lets Qt start without a display. Matching at position 0 with
      // the "=" drops "DISPLAY=:0" but keeps a longer name that merely begins alike.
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
  ViewerTest test;
  return RunQtTest(argc, argv, test);
}

#include "ViewerTest.moc"
