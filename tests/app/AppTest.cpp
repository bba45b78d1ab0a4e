// The desktop program on the offscreen platform: its forms as designed, its
// threads, and both tasks end to end with the real engine and sample files.
// Boxes and dialogs are answered by a script.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "LayoutTables.h"
#include "QtTestMain.h"
#include "ScriptedDialogs.h"
#include "app/DesktopMain.h"
#include "app/FormCanvas.h"
#include "app/Synchronize.h"
#include "app/TProgressBar.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "app/main.h"
#include "platform/spreadsheet/view/WorkbookWindow.h"
#include "output/ShortfallReport.h"
#include "platform/automation/Apartment.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "platform/spreadsheet/Registration.h"
#include "platform/spreadsheet/io/ChildProcess.h"
#include "tests/convert/ConvertInputs.h"
#include "tests/support/RunPcmac.h"
#include "tests/support/TempDir.h"
#include "tests/support/XlsxDump.h"

namespace fs = std::filesystem;
using automation::Read;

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

}  // namespace

class AppTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ScriptedDialogs> dialogs;
  std::unique_ptr<TForm2> form2;
  std::unique_ptr<TForm1> form1;
  std::unique_ptr<TempDir> dir;

  // Presses the start button and waits for the worker to end.
  void RunConversion() {
    QSignalSpy ended(form1.get(), &TForm1::ConversionEnded);
    form1->BitBtn1Click();
    QVERIFY(form1->ConversionRunning());
    QVERIFY(ended.wait(120000));
    QTRY_VERIFY_WITH_TIMEOUT(!form1->ConversionRunning(), 2000);
  }

  QRadioButton* Choice(int index) {
    return form1->findChild<QRadioButton*>(QStringLiteral("RadioGroup1Item%1").arg(index));
  }

 private slots:
  void init() {
    dir = std::make_unique<TempDir>();
    dialogs = std::make_unique<ScriptedDialogs>();
    form2 = std::make_unique<TForm2>();
    form1 = std::make_unique<TForm1>(*dialogs, *dialogs, *form2);
    WatchApplications(*form1);
    fs::remove(DefaultReportPath());
  }

  void cleanup() {
    form1.reset();
    form2.reset();
    for (const automation::ObjectPtr& app : automation::HeldRunning())
      automation::Call(automation::Value(app), "Quit");
    spreadsheet::RegisterApplication();
    fs::remove(DefaultReportPath());
  }

  void fullConversionOnTheSamples() {
    dialogs->files = {kPrintout, kJournal};
    QSignalSpy painted(form1->ProgressBar1, &QProgressBar::valueChanged);
    RunConversion();
    QCOMPARE(dialogs->log, PromptLog());
    // The journal's dialog opened on the printout, the file chosen last.
    QCOMPARE(dialogs->fileStarts, (QStringList{QString(), kPrintout}));
    QCOMPARE(form1->Canvas->DrawnText(), QStringLiteral("ПРОЦЕСС ЗАВЕРШЕН"));
    QCOMPARE(form1->ProgressBar1->Tag.load(), 1);
    QVERIFY(!painted.isEmpty());
    QTRY_VERIFY(form1->ResultWindow() && form1->ResultWindow()->isVisible());

    // The same table and report line as the command line's.
    const ProgramRun cli = RunPcmac(*dir, {"convert", kPrintout.toStdString(), kJournal.toStdString(),
                                           dir->file("cli.xlsx"), "--report", dir->file("cli.AAG")});
    QCOMPARE(cli.status, 0);
    QCOMPARE(form1->Memo1->toPlainText() + "\n", QString::fromStdString(cli.out));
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

  void closingTheProgramWithAnUnsavedResultAsksFirst() {
    form1->show();
    dialogs->files = {kPrintout, kJournal};
    RunConversion();
    QTRY_VERIFY(form1->ResultWindow() && form1->ResultWindow()->isVisible());
    // Отмена keeps everything open.
    dialogs->saveAnswers = {spreadsheet::view::SaveAnswer::Cancel};
    QVERIFY(!form1->close());
    QVERIFY(form1->isVisible() && form1->ResultWindow()->isVisible());
    QCOMPARE(dialogs->log.last(), QStringLiteral("ask Книга1"));
    // The window closed with Сохранить takes its saved workbook with it.
    const QString saved = QString::fromStdString(dir->file("result.xlsx"));
    dialogs->saveAnswers = {spreadsheet::view::SaveAnswer::Save};
    dialogs->files = {saved};
    QVERIFY(form1->ResultWindow()->close());
    QVERIFY(fs::exists(saved.toStdString()));
    QVERIFY(!form1->ResultWindow()->HasWorkbooks());
    // Saved now: the program closes without asking again.
    const int asked = dialogs->log.count(QStringLiteral("ask Книга1"));
    QVERIFY(form1->close());
    QCOMPARE(dialogs->log.count(QStringLiteral("ask Книга1")), asked);
    QVERIFY(!form1->ResultWindow()->isVisible());
  }

  void aCancelledPromptEndsTheRun_data() {
    QTest::addColumn<QString>("cancelAt");
    QTest::addColumn<int>("answers");
    QTest::newRow("printout") << "printout" << 0;
    QTest::newRow("journal") << "journal" << 1;
  }
  void aCancelledPromptEndsTheRun() {
    QFETCH(QString, cancelAt);
    QFETCH(int, answers);
    if (answers > 0) dialogs->files = {kPrintout};
    form1->Memo1->setPlainText("before");
    RunConversion();
    QCOMPARE(dialogs->log, PromptLog(cancelAt));
    QCOMPARE(form1->Memo1->toPlainText(), QStringLiteral("before"));
    QCOMPARE(form1->Canvas->DrawnText(), QStringLiteral("ПРОЦЕСС ПОШЕЛ"));
    QVERIFY(!fs::exists(DefaultReportPath()));
    QVERIFY(!ShownApplication().isObject());
    QCOMPARE(form1->ProgressBar1->Tag.load(), 1);
  }

  void withoutCheckBox1TheDialogIsSkippedAndUntickedColumnsLeaveTheTable() {
    form2->CheckBox(1)->setChecked(false);
    for (int box = 2; box <= 44; ++box) form2->CheckBox(box)->setChecked(box == 2 || box == 44);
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
  }

  void aSynchronisedCallRunsOnTheMainThreadAndRaisesItsErrorInTheWorker() {
    QThread* ranOn = nullptr;
    QString caught;
    std::unique_ptr<QThread> worker(QThread::create([&] {
      Synchronize([&] { ranOn = QThread::currentThread(); });
      try {
        Synchronize([] { throw std::runtime_error("raised on the main thread"); });
      } catch (const std::runtime_error& e) {
        caught = e.what();
      }
    }));
    worker->start();
    QTRY_VERIFY(worker->isFinished());
    QCOMPARE(ranOn, QCoreApplication::instance()->thread());
    QCOMPARE(caught, QStringLiteral("raised on the main thread"));
  }

  void theBarStepsWrapsAndTheTickerStops() {
    TProgressBar bar;
    bar.setRange(0, 100);
    QList<int> values;
    for (int i = 0; i < 12; ++i) {
      bar.StepIt();
      values << bar.value();
    }
    QCOMPARE(values, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0, 10}));

    bar.setValue(0);
    Timer ticker(bar);
    ticker.start(QThread::LowPriority);
    QTRY_COMPARE_WITH_TIMEOUT(bar.value(), 10, 500);
    QTRY_COMPARE_WITH_TIMEOUT(bar.value(), 20, 2000);
    QElapsedTimer clock;
    clock.start();
    bar.Tag = 1;
    QVERIFY(ticker.wait(1000));
    QVERIFY(clock.elapsed() < 1000);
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
    RunConversion();
    QCOMPARE(dialogs->log.size(), 4);
    const QString error = dialogs->log.last();
    QVERIFY2(error.startsWith("error ") && error.contains(missing) && error.endsWith('.'), qPrintable(error));
    QCOMPARE(form1->ProgressBar1->Tag.load(), 1);
    form1->show();
    QVERIFY(form1->close());
  }

  void closingDuringThePromptsShowsNoMore() {
    form1->show();
    dialogs->files = {kPrintout, kJournal};
    dialogs->onModal = [&](QDialog*) { QVERIFY(!form1->close()); };
    QSignalSpy ended(form1.get(), &TForm1::ConversionEnded);
    form1->BitBtn1Click();
    QVERIFY(ended.wait(10000));
    QCOMPARE(dialogs->log, QStringList{"modal Form2"});
    QTRY_VERIFY_WITH_TIMEOUT(!form1->isVisible(), 2000);
    QVERIFY(!fs::exists(DefaultReportPath()));
  }

  void closingDuringTheTableStopsItWithinTwoSeconds() {
    // Enough links that the table takes a while to write.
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
    form2->CheckBox(1)->setChecked(false);
    dialogs->files = {QString::fromStdString(dir->file("big.txt")), QString::fromStdString(dir->file("big.xlsx"))};
    // Closed as soon as the first row of links is in the table.
    QElapsedTimer sinceClose;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
      try {
        const automation::Value app{automation::GetActiveObject(spreadsheet::kProgId)};
        const automation::Value sheet = ReadByInt(Read(app, "ActiveWorkbook"), "WorkSheets", 1);
        if (Read(ReadByInts(sheet, "Cells", 4, 2), "Value").toText().empty()) return;
      } catch (const automation::Error&) {
        return;
      }
      watch.stop();
      sinceClose.start();
      form1->close();
    });
    watch.start(2);
    QSignalSpy ended(form1.get(), &TForm1::ConversionEnded);
    form1->BitBtn1Click();
    QVERIFY(ended.wait(60000));
    QVERIFY(sinceClose.isValid());
    QTRY_VERIFY_WITH_TIMEOUT(!form1->isVisible(), 2000);
    QVERIFY2(sinceClose.elapsed() < 2000, qPrintable(QString::number(sinceClose.elapsed())));
    QVERIFY(!fs::exists(DefaultReportPath()));
    QVERIFY(!form1->ResultWindow());
    QVERIFY(!ShownApplication().isObject());
  }

  void theCommandFileTaskEndToEnd() {
    Choice(1)->setChecked(true);
    const QString out = QString::fromStdString(dir->file("commands.txt"));
    dialogs->files = {kJournal, out};
    form1->BitBtn1Click();
    QCOMPARE(dialogs->log, (QStringList{"box Путь к журналу кроссировок||none", "open", "save"}));
    const ProgramRun cli = RunPcmac(*dir, {"commands", kJournal.toStdString(), dir->file("cli.txt")});
    QCOMPARE(cli.status, 0);
    QCOMPARE(ReadBytes(out.toStdString()), ReadBytes(dir->file("cli.txt")));
    QVERIFY(!form1->ConversionRunning());
  }

  void theCommandFileTaskCancelledStartsNoApplication() {
    Choice(1)->setChecked(true);
    form1->BitBtn1Click();
    QCOMPARE(dialogs->log, (QStringList{"box Путь к журналу кроссировок||none", "open cancelled"}));
    QVERIFY_THROWS_EXCEPTION(automation::Error, automation::GetActiveObject(spreadsheet::kProgId));
    QVERIFY(dir->entries().empty());
  }

  void theMenuOpensTheSettingsAndExitCloses() {
    form1->show();
    form1->findChild<QAction*>("N2")->trigger();
    QCOMPARE(dialogs->log, QStringList{"modal Form2"});
    form1->findChild<QAction*>("N4")->trigger();
    QVERIFY(!form1->isVisible());
  }

  void theMainWindowMatchesItsLayout() {
    form1->show();
    QCOMPARE(form1->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(form1->pos(), QPoint(419, 312));
    QCOMPARE(form1->Canvas->size(), QSize(381, 285));
    QCOMPARE(form1->Canvas->geometry().top(), form1->menuBar()->height());
    QCOMPARE(form1->minimumSize(), form1->maximumSize());
    QVERIFY(form1->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(form1->windowFlags() & Qt::WindowMaximizeButtonHint));
    for (const Place& place : kForm1Places) {
      auto* widget = form1->findChild<QWidget*>(place.name);
      QVERIFY2(widget, place.name);
      QCOMPARE(widget->geometry(), place.rect);
    }
    QCOMPARE(Choice(0)->text(), QStringLiteral("Перегонка  *.txt->*.xls"));
    QCOMPARE(Choice(1)->text(), QStringLiteral("создание командного файла"));
    QVERIFY(Choice(0)->isChecked());
    auto* start = form1->findChild<QPushButton*>("BitBtn1");
    QCOMPARE(start->text(), QStringLiteral("&Пуск"));
    QCOMPARE(QAccessible::queryAccessibleInterface(start)->text(QAccessible::Name), QStringLiteral("Пуск"));
    QStringList menu;
    for (QAction* top : form1->menuBar()->actions()) {
      menu << top->text();
      for (QAction* item : top->menu()->actions()) menu << (item->isSeparator() ? "-" : item->text());
    }
    QCOMPARE(menu, (QStringList{"&File", "&Результат перегонки", "-", "&выход", "&Настроички",
                                "Настройка таблици"}));
    QCOMPARE(form1->ProgressBar1->value(), 0);
    QCOMPARE(form1->Memo1->toPlainText(), QString());
  }

  void theSettingsDialogMatchesItsLayout() {
    form2->show();
    QCOMPARE(form2->windowTitle(), QStringLiteral("Form2"));
    QCOMPARE(form2->pos(), QPoint(0, 0));
    QCOMPARE(form2->size(), QSize(503, 607));
    QCOMPARE(form2->minimumSize(), form2->maximumSize());
    for (const Place& place : kForm2Labels) {
      auto* label = form2->findChild<QLabel*>(place.name);
      QVERIFY2(label, place.name);
      QCOMPARE(label->pos(), place.rect.topLeft());
      QCOMPARE(label->height(), 13);
      // Nothing clipped: each label is as wide as its text and inside the dialog.
      QVERIFY2(label->width() >= label->sizeHint().width(), place.name);
      QVERIFY2(label->geometry().right() < form2->width(), place.name);
      QVERIFY2(label->fontMetrics().height() <= 14, place.name);
    }
    QCOMPARE(form2->findChild<QLabel*>("Label1")->text(),
             QStringLiteral("Выбирите  параметры,  которые в дальнейшем должны быть отраженны в таблице"));
    for (const Place& place : kForm2Controls) {
      auto* widget = form2->findChild<QWidget*>(place.name);
      QVERIFY2(widget, place.name);
      QCOMPARE(widget->geometry(), place.rect);
    }
    QCOMPARE(form2->CheckBox(1)->text(),
             QStringLiteral("Показывать окно свойств параметров таблици в момент запуска задачи"));
    QVERIFY(form2->CheckBox(1)->sizeHint().width() <= 401);
    for (int box = 2; box <= 44; ++box) {
      const BoxPlace& place = kColumnBoxes[box - 2];
      QCheckBox* check = form2->CheckBox(box);
      QCOMPARE(check->geometry(), QRect(place.left, place.top, box == 44 ? 97 : 17, 17));
      QVERIFY(check->isChecked());
      QCOMPARE(QAccessible::queryAccessibleInterface(check)->text(QAccessible::Name),
               QString::fromUtf8(place.name));
    }
    // Tab order: CheckBox1 .. CheckBox44, then OK.
    QStringList order;
    QWidget* widget = form2->CheckBox(1);
    for (int i = 0; i < 45; ++i) {
      order << widget->objectName();
      do widget = widget->nextInFocusChain();
      while (!(widget->focusPolicy() & Qt::TabFocus));
    }
    QStringList expected;
    for (int box = 1; box <= 44; ++box) expected << QStringLiteral("CheckBox%1").arg(box);
    QCOMPARE(order, expected << "BitBtn1");
  }

  void theSettingsDialogClosesKeepingWhatWasTicked() {
    form2->show();
    form2->CheckBox(7)->setChecked(false);
    QTest::mouseClick(form2->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    QVERIFY(!form2->isVisible());
    form2->show();
    QVERIFY(form2->close());
    QVERIFY(!form2->ColumnStates()[5]);
    QVERIFY(form2->ColumnStates()[4]);
  }
};

int main(int argc, char** argv) {
  AppTest test;
  return RunQtTest(argc, argv, test);
}

#include "AppTest.moc"
