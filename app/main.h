#pragma once
// The main window: the choice between the two tasks, the start button, the
// shortfall report of the last conversion, the progress bar and the menu.
#include <QMainWindow>
#include <atomic>
#include <memory>

#include "app/Dialogs.h"
#include "platform/spreadsheet/view/WorkbookPrompts.h"
#include "platform/spreadsheet/Application.h"

namespace Ui {
class TForm1;
}
class QPlainTextEdit;
class FormCanvas;
class TForm2;
class TProgressBar;
class Thred_Progress;
class Timer;
namespace spreadsheet::view {
class WorkbookWindow;
}

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  TForm1(Dialogs& dialogs, spreadsheet::view::WorkbookPrompts& prompts, TForm2& form2, QWidget* parent = nullptr);
  ~TForm1() override;

  // What the conversion's threads and the tasks' ports reach.
  Dialogs& dialogs;
  TForm2& Form2;
  FileDialog OpenDialog1;
  FileDialog SaveDialog1;
  TProgressBar* ProgressBar1;
  QPlainTextEdit* Memo1;
  FormCanvas* Canvas;

  // Asked for by closing the window during a conversion: the worker ends at
  // its next step or pump, and shows nothing more.
  std::atomic<bool> StopRequested{false};

  // Whether a conversion's threads are running.
  bool ConversionRunning() const;
  // The printout of the last conversion, for the result's file name.
  QString LastPrintout;

  // Told on the main thread when an application shows its workbooks: they
  // appear in the workbook window.
  void ShowResult(const std::shared_ptr<spreadsheet::Application>& app);
  // The window that shows the results; null before the first.
  spreadsheet::view::WorkbookWindow* ResultWindow() const { return resultWindow_.get(); }

  // The application's standard error box for an error that escaped a handler.
  void ShowException(const QString& message);

 public slots:
  void BitBtn1Click();
  void N2Click();
  void N4Click();
  void N5Click();

 signals:
  // A conversion's worker has ended, however it ended.
  void ConversionEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void MakeThreads();
  void StartConversion();
  void RunCommandFile();
  void WorkerFinished();
  void FormDestroy();

  std::unique_ptr<Ui::TForm1> ui_;
  std::unique_ptr<Thred_Progress> ProgressThread;
  std::unique_ptr<Timer> TimerThread;
  spreadsheet::view::WorkbookPrompts& prompts_;
  std::unique_ptr<spreadsheet::view::WorkbookWindow> resultWindow_;
  bool closeWhenStopped_ = false;
  bool commandFileRunning_ = false;  // its pump lets the start button be pressed again
};
