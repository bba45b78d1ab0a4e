// The desktop program's runs on the offscreen platform: both tasks end to end
// with the real engine and sample files, what the window shows after each
// kind of ending, stops, and closing. Boxes and dialogs are answered by a
// script; the tests follow the order of events, not the clock.
#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <utility>
#include <atomic>
#include <thread>
#include <filesystem>
#include <memory>

#include "tests/support/QtTestMain.h"
#include "tests/support/ScriptedDialogs.h"
#include "app/DesktopMain.h"
#include "app/FormCanvas.h"
#include "platform/qt/MainThread.h"
#include "app/TProgressBar.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "app/main.h"
#include "excel/HeldApplications.h"
#include "output/ShortfallReport.h"
#include "platform/automation/CallForms.h"
#include "tests/support/Engine.h"
#include "platform/automation/Registry.h"
#include "platform/spreadsheet/Registration.h"
#include "results/ResultWindow.h"
#include "tests/support/ConvertInputs.h"
#include "tests/support/RunPcmac.h"
#include "tests/support/TempDir.h"
#include "tests/support/XlsxDump.h"
#include "tests/support/TableFixture.h"

namespace fs = std::filesystem;
using automation::Read;

// The desktop program's test door: what the worker's pump does besides.
class DesktopProbe {
 public:
  static void WatchPump(TForm1& form, std::function<void()> watch) { form.pumpWatch_ = std::move(watch); }
};

namespace {

const QString kPrintout = QStringLiteral(PCMAC_SOURCE_DIR "/samples/printout.txt");
const QString kJournal = QStringLiteral(PCMAC_SOURCE_DIR "/samples/journal.xlsx");

QStringList PromptLog(const QString& cancelAt = {}) {
  QStringList log = {"modal Form2", "box Путь к текстовому файлу||none"};
  if (cancelAt == "printout") return log << "open cancelled" << "box Полный гамбит1||none";
  log << "open" << "box Путь к журналу кроссировок||none";
  if (cancelAt == "journal") return log << "open cancelled" << "box Полный гамбит2||none";
  return log << "open";
}

automation::Value ShownApplication() {
  const auto held = automation::HeldRunning();
  return held.empty() ? automation::Value() : automation::Value(held.back());
}

// Counts the applications made while it lives.
class CountedApplications {
 public:
  CountedApplications() {
    installed_ = automation::RegisterProgId(spreadsheet::kProgId, nullptr);
    automation::RegisterProgId(spreadsheet::kProgId, [this] {
      ++made;
      return installed_();
    });
  }
  ~CountedApplications() { automation::RegisterProgId(spreadsheet::kProgId, installed_); }
  int made = 0;

 private:
  automation::Factory installed_;
};

// What `pcmac convert` warns about the same two files, the "pcmac convert:
// предупреждение: " in front taken off; empty when it warns of nothing.
QString CliWarning(const TempDir& dir, const QString& printout, const QString& journal) {
  const ProgramRun run = RunPcmac(dir, {"convert", printout.toStdString(), journal.toStdString(),
                                        dir.file("cli.xlsx"), "--report", dir.file("cli.AAG")});
  const std::string prefix = "pcmac convert: предупреждение: ";
  const size_t at = run.err.find(prefix);
  if (at == std::string::npos) return {};
  const size_t from = at + prefix.size();
  return QString::fromStdString(run.err.substr(from, run.err.find('\n', from) - from));
}

}  // namespace

class AppTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ScriptedDialogs> dialogs;
  std::unique_ptr<TForm2> form2;
  std::unique_ptr<TForm1> form1;
  std::unique_ptr<TempDir> dir;

  QPlainTextEdit* Memo() { return form1->findChild<QPlainTextEdit*>("Memo1"); }
  TProgressBar* Bar() { return form1->findChild<TProgressBar*>("ProgressBar1"); }
  FormCanvas* Canvas() { return form1->findChild<FormCanvas*>("Canvas"); }
  QRadioButton* Choice(int index) {
    return form1->findChild<QRadioButton*>(QStringLiteral("RadioGroup1Item%1").arg(index));
  }

  // Presses the start button and waits for the worker and the ticker to end.
  // Form1 shown, and one conversion's result in the workbook window.
  void ShowAFirstResult() {
    form1->show();
    dialogs->files = {kPrintout, kJournal};
    RunConversion();
    QTRY_VERIFY(form1->resultWindow() && form1->resultWindow()->isVisible());
  }

  void RunConversion() {
    QSignalSpy ended(form1.get(), &TForm1::conversionEnded);
    form1->BitBtn1Click();
    QVERIFY(form1->conversionRunning());
    QVERIFY(ended.wait(120000));
    QVERIFY(!form1->conversionRunning());
  }

  // What a run that ended without a result leaves: no notice drawn, the bar
  // at 0, an empty memo, no report.
  void ExpectNothingLeft() {
    QCOMPARE(Canvas()->drawnText(), QString());
    QCOMPARE(Bar()->value(), 0);
    QCOMPARE(Bar()->Tag.load(), 1);
    QCOMPARE(Memo()->toPlainText(), QString());
    QVERIFY(!fs::exists(DefaultReportPath()));
  }

  std::string WriteJournalOf(const std::vector<tApoint>& links, const std::string& name) {
    std::vector<convert_test::JournalRow> rows;
    for (const tApoint& p : links) rows.push_back({p.Ltg1, p.Ltg2, p.PdcLink, "Тверь"});
    const std::string path = dir->file(name);
    convert_test::WriteJournal(path, rows);
    return path;
  }

 private slots:
  void init() {
    dir = std::make_unique<TempDir>();
    dialogs = std::make_unique<ScriptedDialogs>();
    form2 = std::make_unique<TForm2>();
    form1 = std::make_unique<TForm1>(*dialogs, *form2);
    fs::remove(DefaultReportPath());
  }

  void cleanup() {
    if (form1) QTRY_VERIFY_WITH_TIMEOUT(!form1->conversionRunning(), 60000);
    form1.reset();
    form2.reset();
    QuitHeldApplications();
    spreadsheet::RegisterApplication();
    fs::remove(DefaultReportPath());
  }

  void fullConversionOnTheSamples() {
    dialogs->files = {kPrintout, kJournal};
    Memo()->setPlainText("before");
    QSignalSpy stepped(Bar(), &QProgressBar::valueChanged);
    RunConversion();
    QCOMPARE(dialogs->log, PromptLog());
    // The journal's dialog opened on the printout, the file chosen last.
    QCOMPARE(dialogs->fileStarts, (QStringList{QString(), kPrintout}));
    QCOMPARE(Canvas()->drawnText(), QStringLiteral("ПРОЦЕСС ЗАВЕРШЕН"));
    QCOMPARE(Bar()->Tag.load(), 1);
    QVERIFY(!stepped.isEmpty());
    QTRY_VERIFY(form1->resultWindow() && form1->resultWindow()->isVisible());

    // The same table and report line as the command line's.
    const ProgramRun cli = RunPcmac(*dir, {"convert", kPrintout.toStdString(), kJournal.toStdString(),
                                           dir->file("cli.xlsx"), "--report", dir->file("cli.AAG")});
    QCOMPARE(cli.status, 0);
    QCOMPARE(Memo()->toPlainText() + "\n", QString::fromStdString(cli.out));
    const automation::Value app = ShownApplication();
    QVERIFY(app.isObject());
    QVERIFY(Read(app, "Visible").asBool());
    automation::CallWithText(Read(app, "ActiveWorkbook"), "SaveAs", dir->file("gui.xlsx"));
    const auto gui = testing_xlsx::dumpXlsx(dir->file("gui.xlsx"));
    const auto expected = testing_xlsx::dumpXlsx(dir->file("cli.xlsx"));
    QCOMPARE(gui.sheets.size(), expected.sheets.size());
    for (size_t s = 0; s < gui.sheets.size(); ++s) {
      QVERIFY(gui.sheets[s].cells == expected.sheets[s].cells);
      QCOMPARE(gui.sheets[s].freeze, expected.sheets[s].freeze);
    }
  }

  void aSecondConversionGoesIntoTheShownApplication() {
    dialogs->files = {kPrintout, kJournal};
    RunConversion();
    QTRY_VERIFY(form1->resultWindow() && form1->resultWindow()->isVisible());
    // The window knows what the result was made from: the comparison and the
    // missing links are offered for it.
    for (const QString& wanted : {QStringLiteral("Недостающие тракты"), QStringLiteral("Сравнить с распечаткой...")}) {
      QAction* action = nullptr;
      for (QAction* candidate : form1->resultWindow()->findChildren<QAction*>())
        if (QString(candidate->text()).remove(QLatin1Char('&')) == wanted) action = candidate;
      QVERIFY2(action && action->isEnabled(), qPrintable(wanted));
    }
    const automation::Value first = ShownApplication();
    const QString report = Memo()->toPlainText();
    dialogs->log.clear();
    dialogs->files = {kPrintout, kJournal};
    RunConversion();
    QCOMPARE(dialogs->log, PromptLog());
    QCOMPARE(Memo()->toPlainText(), report);
    QCOMPARE(automation::HeldRunning().size(), size_t{1});
    QVERIFY(ShownApplication().asObject() == first.asObject());
    // Its book beside the first, in the same window; the journal is closed.
    QTRY_COMPARE(form1->resultWindow()->BookCount(), 2);
    const automation::Value books = Read(first, "WorkBooks");
    QCOMPARE(Read(books, "Count").asInt(), 2);
    automation::CallWithText(automation::ReadByInt(books, "Item", 1), "SaveAs", dir->file("first.xlsx"));
    automation::CallWithText(automation::ReadByInt(books, "Item", 2), "SaveAs", dir->file("second.xlsx"));
    const auto one = testing_xlsx::dumpXlsx(dir->file("first.xlsx"));
    const auto two = testing_xlsx::dumpXlsx(dir->file("second.xlsx"));
    // The table's two sheets alike; the application now makes books of two
    // sheets, as StartExcel left it.
    QCOMPARE(two.sheets.size(), size_t{2});
    for (size_t s = 0; s < 2; ++s) QVERIFY(two.sheets[s].cells == one.sheets[s].cells);
  }

  void aPrintoutWithoutTheJournalsLinksIsNamedInANotice_data() {
    QTest::addColumn<QString>("printout");
    QTest::addColumn<int>("linksPrinted");  // of the journal's six
    QTest::addColumn<bool>("notice");
    QTest::newRow("the journal picked as the printout") << "journal" << 0 << true;
    QTest::newRow("an empty file") << "empty" << 0 << true;
    QTest::newRow("a binary file") << "binary" << 0 << true;
    QTest::newRow("two of six links") << "printout" << 2 << true;
    QTest::newRow("three of six links") << "printout" << 3 << false;
    QTest::newRow("every link") << "printout" << 6 << false;
  }
  void aPrintoutWithoutTheJournalsLinksIsNamedInANotice() {
    QFETCH(QString, printout);
    QFETCH(int, linksPrinted);
    QFETCH(bool, notice);
    std::vector<tApoint> links;
    for (int i = 0; i < 6; ++i) links.push_back(table_test::Record(i, 0));
    const QString journal = QString::fromStdString(WriteJournalOf(links, "журнал.xlsx"));
    QString file = journal;
    if (printout != "journal") {
      std::string bytes;
      if (printout == "binary")
        for (int i = 0; i < 4096; ++i) bytes += char(i * 7919 % 251);
      else if (printout == "printout")
        bytes = convert_test::PrintoutText({links.begin(), links.begin() + linksPrinted});
      file = QString::fromStdString(dir->file("распечатка." + printout.toStdString()));
      WriteBytes(file.toStdString(), bytes);
    }
    form2->checkBox(1)->setChecked(false);
    dialogs->files = {file, journal};
    RunConversion();
    // The table and the report as ever, then the notice, in the command
    // line's words.
    QTRY_VERIFY(form1->resultWindow() && form1->resultWindow()->isVisible());
    QCOMPARE(Canvas()->drawnText(), QStringLiteral("ПРОЦЕСС ЗАВЕРШЕН"));
    QVERIFY(Memo()->toPlainText().startsWith("В команднике не хватает "));
    const QString warning = CliWarning(*dir, file, journal);
    QStringList expected = PromptLog().mid(1);
    if (notice) {
      QVERIFY2(warning.contains(file), qPrintable(warning));
      expected << "box " + warning + "||none";
    } else {
      QCOMPARE(warning, QString());
    }
    QCOMPARE(dialogs->log, expected);
  }

  void aCancelledPromptEndsTheRunLeavingNothing_data() {
    QTest::addColumn<QString>("cancelAt");
    QTest::addColumn<int>("answers");
    QTest::newRow("printout") << "printout" << 0;
    QTest::newRow("journal") << "journal" << 1;
  }
  void aCancelledPromptEndsTheRunLeavingNothing() {
    QFETCH(QString, cancelAt);
    QFETCH(int, answers);
    if (answers > 0) dialogs->files = {kPrintout};
    Memo()->setPlainText("the last run's line");
    RunConversion();
    QCOMPARE(dialogs->log, PromptLog(cancelAt));
    ExpectNothingLeft();
    QVERIFY(!ShownApplication().isObject());
  }

  void withoutCheckBox1TheDialogIsSkippedAndUntickedColumnsLeaveTheTable() {
    form2->checkBox(1)->setChecked(false);
    for (int box = 2; box <= 44; ++box) form2->checkBox(box)->setChecked(box == 2 || box == 44);
    dialogs->files = {kPrintout, kJournal};
    RunConversion();
    QVERIFY(!dialogs->log.contains("modal Form2"));
    const automation::Value sheet = ReadByInt(Read(ShownApplication(), "ActiveWorkbook"), "WorkSheets", 1);
    QStringList header;
    for (int column = 1; column <= 5; ++column)
      header << QString::fromStdString(Read(ReadByInts(sheet, "Cells", 3, column), "Value").toText());
    QCOMPARE(header, (QStringList{"Направление", "LTG", "12-50MS", "COUNTER VALUE", ""}));
  }

  void withoutTheApplicationBothFailuresAreShownAndTheRunGoesOn() {
    const automation::Factory installed = automation::RegisterProgId(spreadsheet::kProgId, nullptr);
    RunConversion();
    automation::RegisterProgId(spreadsheet::kProgId, installed);
    QCOMPARE(dialogs->log,
             (QStringList{"modal Form2",
                          "box Невозможно открыть Microsoft Excel! Возможно этого приложения на "
                          "компьютере не установлено.|Ошибка|error",
                          "box Ошибка открытия книги Microsoft Excel!|Ошибка|error",
                          "box Путь к текстовому файлу||none", "open cancelled",
                          "box Полный гамбит1||none"}));
    ExpectNothingLeft();
  }

  void aSynchronisedCallRunsOnTheMainThreadAndRaisesItsErrorInTheWorker() {
    QThread* ranOn = nullptr;
    QString caught;
    std::atomic<bool> done{false};
    std::thread worker([&] {
      mainthread::synchronize([&] { ranOn = QThread::currentThread(); });
      try {
        mainthread::synchronize([] { throw std::runtime_error("raised on the main thread"); });
      } catch (const std::runtime_error& e) {
        caught = e.what();
      }
      done = true;
    });
    QTRY_VERIFY(done);
    worker.join();
    QCOMPARE(ranOn, QCoreApplication::instance()->thread());
    QCOMPARE(caught, QStringLiteral("raised on the main thread"));
  }

  void theBarStepsWrapsAndTheTickerStops() {
    TProgressBar bar;
    bar.setRange(0, 100);
    QList<int> values;
    for (int i = 0; i < 12; ++i) {
      bar.stepIt();
      values << bar.value();
    }
    QCOMPARE(values, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0, 10}));

    // The ticker steps the bar from the first wake, until the flag is raised.
    bar.setValue(0);
    Timer ticker(bar);
    QSignalSpy stepped(&bar, &QProgressBar::valueChanged);
    ticker.start(QThread::LowPriority);
    QTRY_COMPARE_WITH_TIMEOUT(stepped.size(), 2, 10000);
    QCOMPARE(bar.value(), 20);
    bar.Tag = 1;
    QVERIFY(ticker.wait(10000));
  }

  void aPressDuringARunStartsNothingAndARunAfterARunWorks() {
    dialogs->files = {kPrintout, kJournal, kPrintout};
    int pressesInside = 0;
    dialogs->onModal = [&](QDialog*) {
      // Both tasks refuse to start while the conversion runs.
      form1->BitBtn1Click();
      Choice(1)->setChecked(true);
      form1->BitBtn1Click();
      Choice(0)->setChecked(true);
      ++pressesInside;
    };
    RunConversion();
    QCOMPARE(pressesInside, 1);
    QCOMPARE(dialogs->log, PromptLog());
    // A new run: new threads, the prompts again; this one is cancelled at the journal.
    dialogs->log.clear();
    RunConversion();
    QCOMPARE(dialogs->log, PromptLog("journal"));
  }

  void anErrorInsideAStepIsShownAndTheProgramStillCloses() {
    const QString missing = QString::fromStdString(dir->file("missing.txt"));
    dialogs->files = {missing};
    Memo()->setPlainText("the last run's line");
    RunConversion();
    QCOMPARE(dialogs->log.size(), 4);
    const QString error = dialogs->log.last();
    QVERIFY2(error.startsWith("error ") && error.contains(missing) && error.endsWith('.'), qPrintable(error));
    ExpectNothingLeft();
    form1->show();
    QVERIFY(form1->close());
  }

  void aJournalCellThatIsNoNumberIsNamedInTheErrorBox_data() {
    QTest::addColumn<int>("task");
    QTest::newRow("conversion") << 0;
    QTest::newRow("command file") << 1;
  }
  void aJournalCellThatIsNoNumberIsNamedInTheErrorBox() {
    QFETCH(int, task);
    // Row 4's second number is a word.
    const std::string journal = dir->file("журнал.csv");
    WriteBytes(journal, "Журнал\r\nLTG1;LTG2;PDC;Направление\r\n11;1;3;Тверь\r\n12;два;6;Клин\r\n");
    const ProgramRun cli = RunPcmac(*dir, {"commands", journal, dir->file("cli.txt")});
    QCOMPARE(cli.status, 1);
    const QString cliErr = QString::fromStdString(cli.err);
    Choice(task)->setChecked(true);
    form2->checkBox(1)->setChecked(false);
    dialogs->files = task == 0 ? std::deque<QString>{kPrintout, QString::fromStdString(journal)}
                               : std::deque<QString>{QString::fromStdString(journal)};
    if (task == 0)
      RunConversion();
    else
      form1->BitBtn1Click();
    // The specified message first, then the command line's note, word for word.
    const QString error = dialogs->log.last();
    QVERIFY2(error.startsWith("error 'два' is not a valid integer value.\n\n"), qPrintable(error));
    const QString note = error.section("\n\n", 1);
    QVERIFY2(note.contains(QString::fromStdString(journal)) && note.contains("B4"), qPrintable(note));
    QVERIFY2(cliErr.contains("(" + note + ")"), qPrintable(cliErr));
  }

  void aStopDuringABoxShowsNothingMore_data() {
    QTest::addColumn<QString>("closeAt");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("the printout prompt") << "Путь к текстовому файлу"
                                          << QStringList{"modal Form2", "box Путь к текстовому файлу||none"};
    QTest::newRow("the journal prompt")
        << "Путь к журналу кроссировок"
        << QStringList{"modal Form2", "box Путь к текстовому файлу||none", "open",
                       "box Путь к журналу кроссировок||none"};
    // Closed while the application was being started, which then failed:
    // its box is not shown.
    QTest::newRow("a box of the port") << QString() << QStringList{"modal Form2"};
  }
  void aStopDuringABoxShowsNothingMore() {
    QFETCH(QString, closeAt);
    QFETCH(QStringList, log);
    const automation::Factory installed = automation::RegisterProgId(spreadsheet::kProgId, nullptr);
    automation::RegisterProgId(spreadsheet::kProgId, [&]() -> automation::ObjectPtr {
      if (!closeAt.isEmpty()) return installed();
      mainthread::synchronize([&] { QVERIFY(!form1->close()); });
      throw automation::Error("no application");
    });
    form1->show();
    dialogs->files = {kPrintout, kJournal};
    dialogs->onMessage = [&](const QString& text) {
      if (text == closeAt) QVERIFY(!form1->close());
    };
    RunConversion();
    automation::RegisterProgId(spreadsheet::kProgId, installed);
    QCOMPARE(dialogs->log, log);
    QTRY_VERIFY(!form1->isVisible());
    ExpectNothingLeft();
    QVERIFY(!form1->resultWindow());
  }

  void closingDuringTheStartNoticeStartsNoApplication() {
    CountedApplications applications;
    form1->show();
    dialogs->files = {kPrintout, kJournal};
    dialogs->onModal = [&](QDialog*) { QVERIFY(!form1->close()); };
    RunConversion();
    QCOMPARE(dialogs->log, QStringList{"modal Form2"});
    QCOMPARE(applications.made, 0);
    QTRY_VERIFY(!form1->isVisible());
    ExpectNothingLeft();
  }

  void closingDuringTheTableStopsIt() {
    // Enough links that the table is still being written when the close lands.
    std::vector<tApoint> records;
    std::vector<convert_test::JournalRow> rows;
    for (int i = 0; i < 4000; ++i) {
      tApoint p;
      p.Ltg1 = 10 + i / 64;
      p.Ltg2 = i / 8 % 8;
      p.PdcLink = i % 8;
      p.Ain[1] = i % 3;
      records.push_back(p);
      rows.push_back({p.Ltg1, p.Ltg2, p.PdcLink, "Тверь"});
    }
    WriteBytes(dir->file("big.txt"), convert_test::PrintoutText(records));
    convert_test::WriteJournal(dir->file("big.xlsx"), rows);
    form1->show();
    form2->checkBox(1)->setChecked(false);
    dialogs->files = {QString::fromStdString(dir->file("big.txt")), QString::fromStdString(dir->file("big.xlsx"))};
    // Closed from the worker's pump once the first row of links is in the
    // table: the worker waits there while the window closes.
    bool closed = false;
    DesktopProbe::WatchPump(*form1, [&] {
      if (closed || !TableHasBegun()) return;
      mainthread::synchronize([&] { closed = !form1->close(); });
    });
    RunConversion();
    QVERIFY(closed);
    QTRY_VERIFY(!form1->isVisible());
    // Stopped inside the table: never shown, no report, nothing drawn.
    QVERIFY(!form1->resultWindow());
    QVERIFY(!ShownApplication().isObject());
    ExpectNothingLeft();
  }

  void closingDuringARunAsksFirstAndOtmenaLeavesItGoing() {
    ShowAFirstResult();
    // The first result is unsaved; a second run is going when the window is closed.
    dialogs->log.clear();
    dialogs->files = {kPrintout, kJournal};
    dialogs->saveAnswers = {spreadsheet::view::SaveAnswer::Cancel};
    dialogs->onModal = [&](QDialog*) { QVERIFY(!form1->close()); };
    RunConversion();
    QCOMPARE(dialogs->log, (QStringList{"modal Form2", "ask Книга1"} + PromptLog().mid(1)));
    QVERIFY(form1->isVisible());
    QCOMPARE(Canvas()->drawnText(), QStringLiteral("ПРОЦЕСС ЗАВЕРШЕН"));
    QTRY_COMPARE(form1->resultWindow()->BookCount(), 2);
  }

  void aResultThatArrivesDuringTheCloseQuestionIsAskedAboutToo() {
    ShowAFirstResult();
    // A second run is going when the window is closed; it hands its result
    // over while the question about the first is open.
    dialogs->log.clear();
    dialogs->files = {kPrintout, kJournal};
    dialogs->saveAnswers = {spreadsheet::view::SaveAnswer::DontSave, spreadsheet::view::SaveAnswer::DontSave};
    bool waited = false;
    dialogs->onAsk = [&](const QString&) {
      if (std::exchange(waited, true)) return;
      QTRY_COMPARE_WITH_TIMEOUT(form1->resultWindow()->BookCount(), 2, 60000);
    };
    QSignalSpy ended(form1.get(), &TForm1::conversionEnded);
    form1->BitBtn1Click();
    QVERIFY(!form1->close());
    QVERIFY(ended.count() > 0 || ended.wait(60000));
    QTRY_VERIFY_WITH_TIMEOUT(!form1->isVisible(), 60000);
    QCOMPARE(dialogs->log.filter(QStringLiteral("ask ")), (QStringList{"ask Книга1", "ask Книга2"}));
    // Nothing is left: no window, no book.
    QVERIFY(!form1->resultWindow()->isVisible());
    QCOMPARE(form1->resultWindow()->BookCount(), 0);
  }

  void closingWithAnUnsavedResultAsksFirst() {
    ShowAFirstResult();
    // Отмена keeps everything open.
    dialogs->saveAnswers = {spreadsheet::view::SaveAnswer::Cancel};
    QVERIFY(!form1->close());
    QVERIFY(form1->isVisible() && form1->resultWindow()->isVisible());
    QCOMPARE(dialogs->log.last(), QStringLiteral("ask Книга1"));
    // Сохранить saves it, and the program closes.
    const QString saved = QString::fromStdString(dir->file("result.xlsx"));
    dialogs->saveAnswers = {spreadsheet::view::SaveAnswer::Save};
    dialogs->files = {saved};
    QVERIFY(form1->close());
    QVERIFY(fs::exists(saved.toStdString()));
    QVERIFY(!form1->resultWindow()->isVisible());
  }

  void theCommandFileTaskEndToEnd() {
    Choice(1)->setChecked(true);
    const std::string copy = dir->file("journal.xlsx");
    fs::copy_file(kJournal.toStdString(), copy);
    const QString out = QString::fromStdString(dir->file("commands.cmd"));
    dialogs->files = {QString::fromStdString(copy), out};
    Memo()->setPlainText("the last run's line");
    form1->BitBtn1Click();
    QCOMPARE(dialogs->log, (QStringList{"box Путь к журналу кроссировок||none", "open", "save"}));
    // The save dialog suggests the journal's name, beside it.
    QCOMPARE(dialogs->fileStarts.last(), QString::fromStdString(dir->file("journal.txt")));
    const ProgramRun cli = RunPcmac(*dir, {"commands", copy, dir->file("cli.txt")});
    QCOMPARE(cli.status, 0);
    QCOMPARE(ReadBytes(out.toStdString()), ReadBytes(dir->file("cli.txt")));
    // The memo says what was written: the path and one command per journal row.
    const QStringList lines = Memo()->toPlainText().split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[1], out);
    const int commands = QString::fromStdString(ReadBytes(out.toStdString())).count("<DISPPCMAC:");
    QVERIFY(lines[2].endsWith(": " + QString::number(commands)));
    QVERIFY(commands > 0);
    QVERIFY(!form1->conversionRunning());
  }

  void theCommandFileTaskCancelledStartsNoApplication() {
    CountedApplications applications;
    Choice(1)->setChecked(true);
    form1->BitBtn1Click();
    QCOMPARE(dialogs->log, (QStringList{"box Путь к журналу кроссировок||none", "open cancelled"}));
    QCOMPARE(applications.made, 0);
    QVERIFY(dir->entries().empty());
  }

  void theProgramStartsAndEndsThroughRunDesktop_data() {
    QTest::addColumn<bool>("quitDuringRun");
    QTest::newRow("the window closed after a run") << false;
    QTest::newRow("the program told to quit during a run") << true;
  }
  void theProgramStartsAndEndsThroughRunDesktop() {
    QFETCH(bool, quitDuringRun);
    form1.reset();  // RunDesktop makes its own forms
    QStringList events;
    dialogs->files = {kPrintout, kJournal};
    dialogs->saveAnswers = {spreadsheet::view::SaveAnswer::DontSave};
    TForm1* shown = nullptr;
    QTimer::singleShot(0, this, [&] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TForm1*>(window)) shown = form;
      QVERIFY(shown && shown->isVisible());
      events << "shown";
      connect(shown, &TForm1::conversionEnded, this, [&] {
        events << "run ended";
        if (!quitDuringRun) QVERIFY(shown->close());  // asks about the result; Не сохранять
      });
      connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [&] { events << "quitting"; },
              Qt::SingleShotConnection);
      shown->BitBtn1Click();
    });
    dialogs->onModal = [&](QDialog*) {
      events << "start notice";
      if (quitDuringRun) QCoreApplication::exit(0);
    };
    const int status = RunDesktop(*dialogs);
    events << "returned";
    QCOMPARE(status, 0);
    // A run told to quit is stopped, and ends, before the loop returns.
    QCOMPARE(events, (QStringList{"shown", "start notice", "run ended", "quitting", "returned"}));
    if (quitDuringRun) {
      QCOMPARE(dialogs->log, QStringList{"modal Form2"});
      QVERIFY(!fs::exists(DefaultReportPath()));
    } else {
      QCOMPARE(dialogs->log, PromptLog() << "ask Книга1");
    }
    // Every application the program showed has been told to quit.
    QVERIFY(automation::HeldRunning().empty());
  }
};

int main(int argc, char** argv) {
  AppTest test;
  return RunQtTest(argc, argv, test);
}

#include "AppTest.moc"

