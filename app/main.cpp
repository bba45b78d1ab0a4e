#include "app/main.h"

#include <QCloseEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <exception>

#include "app/DesktopPort.h"
#include "app/FormCanvas.h"
#include "app/TProgressBar.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "excel/CommandFileTask.h"
#include "excel/Excel_Class.h"
#include "platform/spreadsheet/view/WorkbookWindow.h"
#include "ui_main.h"

TForm1::TForm1(Dialogs& dialogs, spreadsheet::view::WorkbookPrompts& prompts, TForm2& form2, QWidget* parent)
    : QMainWindow(parent),
      dialogs(dialogs),
      Form2(form2),
      OpenDialog1(dialogs, FileDialog::Kind::Open),
      SaveDialog1(dialogs, FileDialog::Kind::Save),
      ui_(std::make_unique<Ui::TForm1>()),
      prompts_(prompts) {
  ui_->setupUi(this);
  ProgressBar1 = ui_->ProgressBar1;
  Memo1 = ui_->Memo1;
  Canvas = ui_->Canvas;
  Memo1->setPlainText(QString());
  ui_->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  // A fixed client area below the menu bar, a minimise button and no maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  Canvas->setFixedSize(381, 285);
  setFixedSize(381, 285 + menuBar()->sizeHint().height());
  move(419, 312);
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
  connect(ui_->N2, &QAction::triggered, this, &TForm1::N2Click);
  connect(ui_->N4, &QAction::triggered, this, &TForm1::N4Click);
  connect(ui_->N5, &QAction::triggered, this, &TForm1::N5Click);
  connect(ui_->File1, &QMenu::aboutToShow, this,
          [this] { ui_->N5->setEnabled(resultWindow_ && resultWindow_->HasWorkbooks()); });
  // Created now, started by the start button.
  MakeThreads();
}

void TForm1::MakeThreads() {
  ProgressThread = std::make_unique<Thred_Progress>(*this);
  TimerThread = std::make_unique<Timer>(*ProgressBar1);
  connect(ProgressThread.get(), &QThread::finished, this, &TForm1::WorkerFinished);
}

TForm1::~TForm1() { FormDestroy(); }

bool TForm1::ConversionRunning() const {
  return ProgressThread->isRunning() || TimerThread->isRunning();
}

void TForm1::BitBtn1Click() {
  // One run at a time, of either task: both share OpenDialog1.
  if (ConversionRunning() || commandFileRunning_) return;
  try {
    if (ui_->RadioGroup1Item0->isChecked())
      StartConversion();
    else
      RunCommandFile();
  } catch (const TaskEnded&) {
  } catch (const std::exception& e) {
    ShowException(QString::fromUtf8(e.what()));
  }
}

void TForm1::StartConversion() {
  // A run after a run: new threads, and the prompts may go on again.
  if (ProgressThread->isFinished()) MakeThreads();
  ProceedFlag = true;
  StopRequested = false;
  ProgressBar1->Tag = 0;
  ProgressThread->start(QThread::LowPriority);
  TimerThread->start(QThread::LowPriority);
}

void TForm1::RunCommandFile() {
  dialogs.Message(this, QStringLiteral("Путь к журналу кроссировок"), QString(), BoxIcon::None);
  if (!OpenDialog1.Execute(this)) return;
  DesktopPort port(*this);
  const QScopedValueRollback busy(commandFileRunning_, true);
  RunCommandFileTask(port, OpenDialog1.FileName().toStdString());
}

void TForm1::N2Click() { dialogs.ShowModal(&Form2); }

void TForm1::N4Click() { close(); }

void TForm1::ShowResult(const std::shared_ptr<spreadsheet::Application>& app) {
  // One window per application: a later conversion in the same one adds a tab.
  if (!resultWindow_ || resultWindow_->Application() != app)
    resultWindow_ = std::make_unique<spreadsheet::view::WorkbookWindow>(app, prompts_);
  resultWindow_->SetSource(LastPrintout);
  resultWindow_->ShowWorkbooks();
}

void TForm1::N5Click() {
  if (resultWindow_ && resultWindow_->HasWorkbooks()) resultWindow_->ShowWorkbooks();
}

void TForm1::ShowException(const QString& message) {
  QString text = message;
  if (!text.endsWith('.')) text += '.';
  dialogs.Error(this, text);
}

void TForm1::WorkerFinished() {
  emit ConversionEnded();
  if (closeWhenStopped_) close();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // A running conversion is stopped first; the window closes when it has ended.
  if (ProgressThread->isRunning()) {
    StopRequested = true;
    closeWhenStopped_ = true;
    event->ignore();
    return;
  }
  // Nothing unsaved goes without asking.
  if (resultWindow_ && !resultWindow_->ConfirmClose()) {
    closeWhenStopped_ = false;
    event->ignore();
    return;
  }
  if (resultWindow_) resultWindow_->hide();
  event->accept();
}

void TForm1::FormDestroy() {
  StopRequested = true;
  // The worker may be waiting for a synchronised call: serve it while waiting.
  while (!ProgressThread->wait(10)) QCoreApplication::processEvents();
  ProgressThread.reset();
  TimerThread->wait();
  TimerThread.reset();
}
