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
  setFont(DesignedFont());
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
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &TForm1::FinishRun);
  // Created now, started by the start button.
  MakeThreads();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::MakeThreads() {
  ProgressThread = std::make_unique<Thred_Progress>(static_cast<WorkerHost&>(*this), ui_->ProgressBar1->Tag);
  TimerThread = std::make_unique<Timer>(*ui_->ProgressBar1);
  connect(ProgressThread.get(), &QThread::finished, this, &TForm1::ThreadFinished);
  connect(TimerThread.get(), &QThread::finished, this, &TForm1::ThreadFinished);
}

void TForm1::BitBtn1Click() {
  // One run at a time, of either task: both share OpenDialog1.
  if (TaskRunning()) return;
  stopRequested_ = false;
  note_.clear();
  if (ui_->RadioGroup1Item0->isChecked()) {
    StartConversion();
    return;
  }
  try {
    RunCommandFile();
  } catch (const StopRequested&) {
  } catch (const TaskEnded&) {
  } catch (const std::exception& e) {
    ShowError(QString::fromUtf8(e.what()));
  }
  if (closeWhenEnded_) close();
}

void TForm1::StartConversion() {
  // A run after a run: new threads, and the prompts may go on again.
  if (ProgressThread->isFinished()) MakeThreads();
  ProceedFlag = true;
  runComplete_ = false;
  ui_->Memo1->clear();
  ui_->ProgressBar1->Tag = 0;
  threadsRunning_ = 2;
  ProgressThread->start(QThread::LowPriority);
  TimerThread->start(QThread::LowPriority);
}

void TForm1::RunCommandFile() {
  ShowBox(QStringLiteral("Путь к журналу кроссировок"), QString(), BoxIcon::None);
  if (!OpenDialog1.Execute(this)) return;
  ui_->Memo1->clear();
  DesktopPort port(*this);
  const QScopedValueRollback busy(commandFileRunning_, true);
  RunCommandFileTask(port, OpenDialog1.FileName().toStdString());
}

void TForm1::N2Click() { dialogs_.ShowModal(&Form2); }

void TForm1::N4Click() { close(); }

void TForm1::ShowResult(const TaskResult& result) { results_.Show(result); }

void TForm1::ShowStartNotice() {
  ui_->Canvas->TextOut(10, 10, QStringLiteral("ПРОЦЕСС ПОШЕЛ"));
  if (Form2.CheckBox(1)->isChecked()) dialogs_.ShowModal(&Form2);
}

std::optional<QString> TForm1::AskForFile(const QString& prompt, const QString& cancelled) {
  ShowBox(prompt, QString(), BoxIcon::None);
  // Closed while the box was up: no dialog follows it.
  if (stopRequested_) throw StopRequested();
  if (OpenDialog1.Execute(this)) return OpenDialog1.FileName();
  ShowBox(cancelled, QString(), BoxIcon::None);
  return std::nullopt;
}

void TForm1::ShowEndNotice(const QString& reportLines) {
  ui_->Memo1->setPlainText(reportLines);
  ui_->Canvas->TextOut(10, 10, QStringLiteral("ПРОЦЕСС ЗАВЕРШЕН"));
  runComplete_ = true;
}

void TForm1::ShowBox(const QString& text, const QString& title, BoxIcon icon) {
  // A note belongs to the failure shown next; a box in between ends it.
  note_.clear();
  dialogs_.Message(this, text, title, icon);
}

void TForm1::ShowError(const QString& message) {
  QString text = message;
  if (!text.endsWith('.')) text += '.';
  if (!note_.isEmpty()) text += "\n\n" + note_;
  note_.clear();
  dialogs_.Error(this, text);
}

std::optional<QString> TForm1::AskWhereToSaveCommands() {
  // Beside the journal, named after it.
  const QFileInfo journal(OpenDialog1.FileName());
  SaveDialog1.SetFileName(journal.dir().filePath(journal.completeBaseName() + ".txt"));
  if (SaveDialog1.Execute(this)) return SaveDialog1.FileName();
  return std::nullopt;
}

void TForm1::ShowCommandFileSaved(const QString& path, int commands) {
  ui_->Memo1->setPlainText(
      QStringLiteral("Командный файл записан:\n%1\nКоманд DISPPCMAC: %2").arg(path).arg(commands));
}

ColumnSelections TForm1::ColumnStates() { return Form2.ColumnStates(); }

void TForm1::ThreadFinished() {
  static_cast<WorkerThread*>(sender())->Join();
  if (--threadsRunning_ > 0) return;
  // A run that ended early leaves nothing that looks like a result.
  if (!runComplete_) {
    ui_->Canvas->ClearText();
    ui_->ProgressBar1->setValue(ui_->ProgressBar1->minimum());
  }
  emit ConversionEnded();
  if (closeWhenEnded_) close();
}

void TForm1::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (TaskRunning()) {
    // Asked before the run is stopped: Отмена leaves it going. A result the
    // run still shows is asked about when it has ended.
    if (!results_.ConfirmClose()) return;
    results_.Hide();
    // The run may have ended while the question was open: then nothing is
    // left to wait for, and the window closes now.
    if (TaskRunning()) {
      stopRequested_ = true;
      closeWhenEnded_ = true;
      return;
    }
  }
  closeWhenEnded_ = false;
  // Nothing unsaved goes without asking.
  if (!results_.ConfirmClose()) return;
  results_.Hide();
  event->accept();
}

void TForm1::FinishRun() {
  if (!ConversionRunning()) return;
  stopRequested_ = true;
  // The worker may be waiting for a call here: the loop serves it, and it
  // returns at once with the stop.
  QEventLoop loop;
  connect(this, &TForm1::ConversionEnded, &loop, &QEventLoop::quit);
  loop.exec();
}

void TForm1::FormDestroy() {
  // The run has ended by now: the window closes, and the program quits,
  // only after it has. Releasing a finished thread just lets it go.
  Q_ASSERT(!ConversionRunning());
  stopRequested_ = true;
  ProgressThread.reset();
  TimerThread.reset();
}
