#include "app/main.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QStyle>
#include <exception>

#include "app/DesignedFont.h"
#include "app/DesktopPort.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "tasks/CommandFileTask.h"
#include "excel/Excel_Class.h"
#include "ui_main.h"

TForm1::TForm1(Dialogs& dialogs, TForm2& form2, QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::TForm1>()),
      dialogs_(dialogs),
      Form2(form2),
      OpenDialog1(dialogs, FileDialog::Kind::Open),
      SaveDialog1(dialogs, FileDialog::Kind::Save),
      results_(dialogs) {
  setFont(designedFont());
  ui_->setupUi(this);
  ui_->Memo1->setPlainText(QString());
  ui_->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  // A fixed client area below the menu bar, a minimise button and no maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  ui_->Canvas->setFixedSize(381, 285);
  setFixedSize(381, 285 + menuBar()->sizeHint().height());
  move(419, 312);
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
  connect(ui_->N2, &QAction::triggered, this, &TForm1::N2Click);
  connect(ui_->N4, &QAction::triggered, this, &TForm1::N4Click);
  // However the program is told to quit, a running conversion is stopped
  // before the event loop returns.
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &TForm1::finishRun);
  // Created now, started by the start button.
  makeThreads();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::makeThreads() {
  ProgressThread = std::make_unique<Thred_Progress>(static_cast<WorkerHost&>(*this), ui_->ProgressBar1->Tag);
  TimerThread = std::make_unique<Timer>(*ui_->ProgressBar1);
  connect(ProgressThread.get(), &QThread::finished, this, &TForm1::threadFinished);
  connect(TimerThread.get(), &QThread::finished, this, &TForm1::threadFinished);
}

void TForm1::BitBtn1Click() {
  // One run at a time, of either task: both share OpenDialog1.
  if (taskRunning()) return;
  stopRequested_ = false;
  note_.clear();
  if (ui_->RadioGroup1Item0->isChecked()) {
    startConversion();
    return;
  }
  try {
    runCommandFile();
  } catch (const StopRequested&) {
  } catch (const TaskEnded&) {
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
  }
  if (closeWhenEnded_) close();
}

void TForm1::startConversion() {
  // A run after a run: new threads, and the prompts may go on again.
  if (ProgressThread->isFinished()) makeThreads();
  ProceedFlag = true;
  runComplete_ = false;
  ui_->Memo1->clear();
  ui_->ProgressBar1->Tag = 0;
  threadsRunning_ = 2;
  ProgressThread->start(QThread::LowPriority);
  TimerThread->start(QThread::LowPriority);
}

void TForm1::runCommandFile() {
  showBox(QStringLiteral("Путь к журналу кроссировок"), QString(), BoxIcon::None);
  if (!OpenDialog1.execute(this)) return;
  ui_->Memo1->clear();
  DesktopPort port(*this);
  const QScopedValueRollback busy(commandFileRunning_, true);
  RunCommandFileTask(port, OpenDialog1.fileName().toStdString());
}

void TForm1::N2Click() { dialogs_.ShowModal(&Form2); }

void TForm1::N4Click() { close(); }

void TForm1::showResult(const TaskResult& result) { results_.show(result); }

void TForm1::showStartNotice() {
  ui_->Canvas->textOut(10, 10, QStringLiteral("ПРОЦЕСС ПОШЕЛ"));
  if (Form2.checkBox(1)->isChecked()) dialogs_.ShowModal(&Form2);
}

std::optional<QString> TForm1::askForFile(const QString& prompt, const QString& cancelled) {
  showBox(prompt, QString(), BoxIcon::None);
  // Closed while the box was up: no dialog follows it.
  if (stopRequested_) throw StopRequested();
  if (OpenDialog1.execute(this)) return OpenDialog1.fileName();
  showBox(cancelled, QString(), BoxIcon::None);
  return std::nullopt;
}

void TForm1::showEndNotice(const QString& reportLines) {
  ui_->Memo1->setPlainText(reportLines);
  ui_->Canvas->textOut(10, 10, QStringLiteral("ПРОЦЕСС ЗАВЕРШЕН"));
  runComplete_ = true;
}

void TForm1::showBox(const QString& text, const QString& title, BoxIcon icon) {
  // A note belongs to the failure shown next; a box in between ends it.
  note_.clear();
  dialogs_.Message(this, text, title, icon);
}

void TForm1::showError(const QString& message) {
  QString text = message;
  if (!text.endsWith('.')) text += '.';
  if (!note_.isEmpty()) text += "\n\n" + note_;
  note_.clear();
  dialogs_.Error(this, text);
}

std::optional<QString> TForm1::askWhereToSaveCommands() {
  // Beside the journal, named after it.
  const QFileInfo journal(OpenDialog1.fileName());
  SaveDialog1.setFileName(journal.dir().filePath(journal.completeBaseName() + ".txt"));
  if (SaveDialog1.execute(this)) return SaveDialog1.fileName();
  return std::nullopt;
}

void TForm1::showCommandFileSaved(const QString& path, int commands) {
  ui_->Memo1->setPlainText(
      QStringLiteral("Командный файл записан:\n%1\nКоманд DISPPCMAC: %2").arg(path).arg(commands));
}

ColumnSelections TForm1::columnStates() { return Form2.columnStates(); }

void TForm1::threadFinished() {
  static_cast<WorkerThread*>(sender())->join();
  if (--threadsRunning_ > 0) return;
  // A run that ended early leaves nothing that looks like a result.
  if (!runComplete_) {
    ui_->Canvas->clearText();
    ui_->ProgressBar1->setValue(ui_->ProgressBar1->minimum());
  }
  emit conversionEnded();
  if (closeWhenEnded_) close();
}

void TForm1::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (taskRunning()) {
    // Asked before the run is stopped: Отмена leaves it going. A result the
    // run still shows is asked about when it has ended.
    if (!results_.confirmClose()) return;
    results_.hide();
    // The run may have ended while the question was open: then nothing is
    // left to wait for, and the window closes now.
    if (taskRunning()) {
      stopRequested_ = true;
      closeWhenEnded_ = true;
      return;
    }
  }
  closeWhenEnded_ = false;
  // Nothing unsaved goes without asking.
  if (!results_.confirmClose()) return;
  results_.hide();
  event->accept();
}

void TForm1::finishRun() {
  if (!conversionRunning()) return;
  stopRequested_ = true;
  // The worker may be waiting for a call here: the loop serves it, and it
  // returns at once with the stop.
  QEventLoop loop;
  connect(this, &TForm1::conversionEnded, &loop, &QEventLoop::quit);
  loop.exec();
}

void TForm1::FormDestroy() {
  // The run has ended by now: the window closes, and the program quits,
  // only after it has. Releasing a finished thread just lets it go.
  Q_ASSERT(!conversionRunning());
  stopRequested_ = true;
  ProgressThread.reset();
  TimerThread.reset();
}
