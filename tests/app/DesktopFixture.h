#pragma once
// What the desktop program's tests share: the forms shown over scripted
// dialogs, the worker's test door, counted applications, and the command
// line's warning for the same files.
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
  static Timer& Ticker(TForm1& form) { return *form.TimerThread; }
};

inline const QString kPrintout = QStringLiteral(PCMAC_SOURCE_DIR "/samples/printout.txt");
inline const QString kJournal = QStringLiteral(PCMAC_SOURCE_DIR "/samples/journal.xlsx");

inline QStringList PromptLog(const QString& cancelAt = {}) {
  QStringList log = {"modal Form2", "box Путь к текстовому файлу||none"};
  if (cancelAt == "printout") return log << "open cancelled" << "box Полный гамбит1||none";
  log << "open" << "box Путь к журналу кроссировок||none";
  if (cancelAt == "journal") return log << "open cancelled" << "box Полный гамбит2||none";
  return log << "open";
}

inline automation::Value ShownApplication() {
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
inline QString CliWarning(const TempDir& dir, const QString& printout, const QString& journal) {
  const ProgramRun run = RunPcmac(dir, {"convert", printout.toStdString(), journal.toStdString(),
                                        dir.File("cli.xlsx"), "--report", dir.File("cli.AAG")});
  const std::string prefix = "pcmac convert: предупреждение: ";
  const size_t at = run.err.find(prefix);
  if (at == std::string::npos) return {};
  const size_t from = at + prefix.size();
  return QString::fromStdString(run.err.substr(from, run.err.find('\n', from) - from));
}

// What every test of the group starts from and leaves behind.
struct DesktopFixture {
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
    QTRY_VERIFY(form1->GetResultWindow() && form1->GetResultWindow()->isVisible());
  }

  void RunConversion() {
    QSignalSpy ended(form1.get(), &TForm1::ConversionEnded);
    form1->BitBtn1Click();
    QVERIFY(form1->ConversionRunning());
    QVERIFY(ended.wait(120000));
    QVERIFY(!form1->ConversionRunning());
  }

  // What a run that ended without a result leaves: no notice drawn, the bar
  // at 0, an empty memo, no report.
  void ExpectNothingLeft() {
    QCOMPARE(Canvas()->DrawnText(), QString());
    QCOMPARE(Bar()->value(), 0);
    QCOMPARE(Bar()->Tag.load(), 1);
    QCOMPARE(Memo()->toPlainText(), QString());
    QVERIFY(!fs::exists(DefaultReportPath()));
  }

  std::string WriteJournalOf(const std::vector<tApoint>& links, const std::string& name) {
    std::vector<convert_test::JournalRow> rows;
    for (const tApoint& p : links) rows.push_back({p.Ltg1, p.Ltg2, p.PdcLink, "Тверь"});
    const std::string path = dir->File(name);
    convert_test::WriteJournal(path, rows);
    return path;
  }

  void Start() {
    dir = std::make_unique<TempDir>();
    dialogs = std::make_unique<ScriptedDialogs>();
    form2 = std::make_unique<TForm2>();
    form1 = std::make_unique<TForm1>(*dialogs, *form2);
    fs::remove(DefaultReportPath());
  }

  void Stop() {
    if (form1) QTRY_VERIFY_WITH_TIMEOUT(!form1->ConversionRunning(), 60000);
    form1.reset();
    form2.reset();
    QuitHeldApplications();
    spreadsheet::RegisterApplication();
    fs::remove(DefaultReportPath());
  }
};
