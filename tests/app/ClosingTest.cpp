// Stopping and closing the desktop program: during a box, the start notice,
// the table and the close question, with an unsaved result, and the
// program's start and end through RunDesktop.
#include "tests/app/DesktopFixture.h"

class ClosingTest : public QObject, DesktopFixture {
  Q_OBJECT

 private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  void AStopDuringABoxShowsNothingMore_data() {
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
  void AStopDuringABoxShowsNothingMore() {
    QFETCH(QString, closeAt);
    QFETCH(QStringList, log);
    const automation::Factory installed = automation::RegisterProgId(spreadsheet::kProgId, nullptr);
    automation::RegisterProgId(spreadsheet::kProgId, [&]() -> automation::ObjectPtr {
      if (!closeAt.isEmpty()) return installed();
      mainthread::Synchronize([&] { QVERIFY(!form1->close()); });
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
    QVERIFY(!form1->GetResultWindow());
  }

  void ClosingDuringTheStartNoticeStartsNoApplication() {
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

  void ClosingDuringTheTableStopsIt() {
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
    WriteBytes(dir->File("big.txt"), convert_test::PrintoutText(records));
    convert_test::WriteJournal(dir->File("big.xlsx"), rows);
    form1->show();
    form2->CheckBox(1)->setChecked(false);
    dialogs->files = {QString::fromStdString(dir->File("big.txt")), QString::fromStdString(dir->File("big.xlsx"))};
    // Closed from the worker's pump once the first row of links is in the
    // table: the worker waits there while the window closes.
    bool closed = false;
    DesktopProbe::WatchPump(*form1, [&] {
      if (closed || !TableHasBegun()) return;
      mainthread::Synchronize([&] { closed = !form1->close(); });
    });
    RunConversion();
    QVERIFY(closed);
    QTRY_VERIFY(!form1->isVisible());
    // Stopped inside the table: never shown, no report, nothing drawn.
    QVERIFY(!form1->GetResultWindow());
    QVERIFY(!ShownApplication().IsObject());
    ExpectNothingLeft();
  }

  void ClosingDuringARunAsksFirstAndOtmenaLeavesItGoing() {
    ShowAFirstResult();
    // The first result is unsaved; a second run is going when the window is closed.
    dialogs->log.clear();
    dialogs->files = {kPrintout, kJournal};
    dialogs->saveAnswers = {spreadsheet::view::SaveAnswer::Cancel};
    dialogs->onModal = [&](QDialog*) { QVERIFY(!form1->close()); };
    RunConversion();
    QCOMPARE(dialogs->log, (QStringList{"modal Form2", "ask Книга1"} + PromptLog().mid(1)));
    QVERIFY(form1->isVisible());
    QCOMPARE(Canvas()->DrawnText(), QStringLiteral("ПРОЦЕСС ЗАВЕРШЕН"));
    QTRY_COMPARE(form1->GetResultWindow()->BookCount(), 2);
  }

  void AResultThatArrivesDuringTheCloseQuestionIsAskedAboutToo() {
    ShowAFirstResult();
    // A second run is going when the window is closed; it hands its result
    // over while the question about the first is open.
    dialogs->log.clear();
    dialogs->files = {kPrintout, kJournal};
    dialogs->saveAnswers = {spreadsheet::view::SaveAnswer::DontSave, spreadsheet::view::SaveAnswer::DontSave};
    bool waited = false;
    dialogs->onAsk = [&](const QString&) {
      if (std::exchange(waited, true)) return;
      QTRY_COMPARE_WITH_TIMEOUT(form1->GetResultWindow()->BookCount(), 2, 60000);
    };
    QSignalSpy ended(form1.get(), &TForm1::ConversionEnded);
    form1->BitBtn1Click();
    // The run may end while the questions are open, and the window then
    // closes at once; else it closes when the run has ended.
    form1->close();
    QVERIFY(ended.count() > 0 || ended.wait(60000));
    QTRY_VERIFY_WITH_TIMEOUT(!form1->isVisible(), 60000);
    QCOMPARE(dialogs->log.filter(QStringLiteral("ask ")), (QStringList{"ask Книга1", "ask Книга2"}));
    // Nothing is left: no window, no book.
    QVERIFY(!form1->GetResultWindow()->isVisible());
    QCOMPARE(form1->GetResultWindow()->BookCount(), 0);
  }

  void ClosingWithAnUnsavedResultAsksFirst() {
    ShowAFirstResult();
    // Отмена keeps everything open.
    dialogs->saveAnswers = {spreadsheet::view::SaveAnswer::Cancel};
    QVERIFY(!form1->close());
    QVERIFY(form1->isVisible() && form1->GetResultWindow()->isVisible());
    QCOMPARE(dialogs->log.last(), QStringLiteral("ask Книга1"));
    // Сохранить saves it, and the program closes.
    const QString saved = QString::fromStdString(dir->File("result.xlsx"));
    dialogs->saveAnswers = {spreadsheet::view::SaveAnswer::Save};
    dialogs->files = {saved};
    QVERIFY(form1->close());
    QVERIFY(fs::exists(saved.toStdString()));
    QVERIFY(!form1->GetResultWindow()->isVisible());
  }

  void TheProgramStartsAndEndsThroughRunDesktop_data() {
    QTest::addColumn<bool>("quitDuringRun");
    QTest::newRow("the window closed after a run") << false;
    QTest::newRow("the program told to quit during a run") << true;
  }
  void TheProgramStartsAndEndsThroughRunDesktop() {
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
      connect(shown, &TForm1::ConversionEnded, this, [&] {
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
  ClosingTest test;
  return RunQtTest(argc, argv, test);
}

#include "ClosingTest.moc"
