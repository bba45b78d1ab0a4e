#pragma once
// The main window: the choice between the two tasks, the start button, the
// shortfall report of the last conversion, the progress bar and the menu.
// It is the tasks' host: what they show and ask goes through WorkerHost.
#include <QMainWindow>
#include <functional>
#include <atomic>
#include <memory>

#include "app/Dialogs.h"
#include "app/ShownResults.h"
#include "app/WorkerHost.h"

namespace Ui {
class TForm1;
}
class TForm2;
class Thred_Progress;
class Timer;

class TForm1 : public QMainWindow, private WorkerHost {
  Q_OBJECT

 public:
  TForm1(Dialogs& dialogs, TForm2& form2, QWidget* parent = nullptr);
  ~TForm1() override;

  // Whether a conversion's threads are running.
  bool ConversionRunning() const { return threadsRunning_ > 0; }
  // A run's result, on the main thread: it appears in the workbook window.
  void ShowResult(const TaskResult& result) override;
  // The window that shows the results; null before the first.
  results::ResultWindow* GetResultWindow() const { return results_.Window(); }

 public slots:
  void BitBtn1Click();
  void N2Click();
  void N4Click();

 signals:
  // A conversion's worker and ticker have both ended, however the run ended.
  void ConversionEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // WorkerHost.
  bool IsStopRequested() const override { return stopRequested_; }
  void Pumped() override {
    if (pumpWatch_) pumpWatch_();
  }
  void ShowStartNotice() override;
  std::optional<QString> AskForFile(const QString& prompt, const QString& cancelled) override;
  void ShowEndNotice(const QString& reportLines) override;
  void ShowBox(const QString& text, const QString& title, BoxIcon icon) override;
  void AddNote(const QString& detail) override { note_ = detail; }
  void ShowError(const QString& message) override;
  std::optional<QString> AskWhereToSaveCommands() override;
  void ShowCommandFileSaved(const QString& path, int commands) override;
  ColumnSelections ColumnStates() override;

  void MakeThreads();
  void StartConversion();
  void RunCommandFile();
  void ThreadFinished();
  void FinishRun();
  void FormDestroy();
  bool TaskRunning() const { return ConversionRunning() || commandFileRunning_; }

  std::unique_ptr<Ui::TForm1> ui_;
  Dialogs& dialogs_;
  TForm2& Form2;
  FileDialog OpenDialog1;
  FileDialog SaveDialog1;
  ShownResults results_;
  std::unique_ptr<Thred_Progress> ProgressThread;
  std::unique_ptr<Timer> TimerThread;

  // Asked for by closing the window during a task: it ends at its next step
  // or call here, and shows nothing more. Read by the worker.
  std::atomic<bool> stopRequested_{false};
  int threadsRunning_ = 0;
  bool runComplete_ = false;      // the end notice was shown
  bool commandFileRunning_ = false;  // its pump lets the start button be pressed again
  bool closeWhenEnded_ = false;
  QString note_;  // the detail behind the failure about to be shown; any box drops it
  // A test's eye on the running task's pump, set before the run.
  std::function<void()> pumpWatch_;
  friend class DesktopProbe;
};
