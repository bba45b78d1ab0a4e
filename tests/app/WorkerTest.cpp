// The desktop program's worker: a synchronised call and its error, the
// progress bar's ticker, and presses during a run.
#include "tests/app/DesktopFixture.h"

class WorkerTest : public QObject, DesktopFixture {
  Q_OBJECT

 private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  void ASynchronisedCallRunsOnTheMainThreadAndRaisesItsErrorInTheWorker() {
    QThread* ranOn = nullptr;
    QString caught;
    std::atomic<bool> done{false};
    std::thread worker([&] {
      mainthread::Synchronize([&] { ranOn = QThread::currentThread(); });
      try {
        mainthread::Synchronize([] { throw std::runtime_error("raised on the main thread"); });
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

  void TheBarStepsWrapsAndTheTickerStops() {
    TProgressBar bar;
    bar.setRange(0, 100);
    QList<int> values;
    for (int i = 0; i < 12; ++i) {
      bar.StepIt();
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

  // Once the run has ended the bar stands still, also while a box about it is open.
  void TheBarStopsWhenTheRunHasEndedAlsoUnderABox_data() {
    QTest::addColumn<QString>("printout");
    // An empty printout holds none of the journal's links: a notice follows the result.
    QTest::newRow("a notice after the result") << "empty.txt";
    // A printout that is not there cannot be read: the failure's box.
    QTest::newRow("a failure") << "missing.txt";
  }
  void TheBarStopsWhenTheRunHasEndedAlsoUnderABox() {
    QFETCH(QString, printout);
    const QString path = QString::fromStdString(dir->File(printout.toStdString()));
    if (printout == "empty.txt") WriteBytes(path.toStdString(), "");
    dialogs->files = {path, kJournal};
    int boxes = 0;
    bool stopped = true;
    dialogs->onMessage = [&](const QString& text) {
      // The prompts are boxes too; those after the run are what is asked about.
      if (text.startsWith(QStringLiteral("Путь"))) return;
      ++boxes;
      stopped = stopped && DesktopProbe::Ticker(*form1).wait(5000);
    };
    // A failure's box goes through a call of its own.
    dialogs->onError = dialogs->onMessage;
    RunConversion();
    QVERIFY(boxes > 0);
    QVERIFY(stopped);
  }

  void APressDuringARunStartsNothingAndARunAfterARunWorks() {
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
};

int main(int argc, char** argv) {
  WorkerTest test;
  return RunQtTest(argc, argv, test);
}

#include "WorkerTest.moc"
