#pragma once
// The one door between a running task and the main window: its prompts and
// notices, the report line, the column states and the stop request. The
// main window implements it once; the conversion worker and the tasks'
// ports see nothing else of the form.
#include <QString>
#include <functional>
#include <optional>

#include "excel/UserPort.h"
#include "tasks/TaskResult.h"

class WorkerHost {
 public:
  virtual ~WorkerHost() = default;

  // Whether the user asked the running task to stop. Any thread may ask.
  virtual bool IsStopRequested() const = 0;
  // Told on the running task's thread at every pump of its port, before the
  // stop is looked at.
  virtual void Pumped() {}

  // The rest is the main thread's: a worker reaches it through onMainThread.

  // "ПРОЦЕСС ПОШЕЛ" on the form, then the settings dialog when its first box
  // is ticked.
  virtual void ShowStartNotice() = 0;
  // The box `prompt`, then OpenDialog1. On cancel the box `cancelled`, and
  // nullopt.
  virtual std::optional<QString> AskForFile(const QString& prompt, const QString& cancelled) = 0;
  // A run's result, handed over when its table is written: shown in the
  // workbook window with what it was made from.
  virtual void ShowResult(const TaskResult& result) = 0;
  // The end notice: the report's lines in Memo1, then "ПРОЦЕСС ЗАВЕРШЕН".
  virtual void ShowEndNotice(const QString& reportLines) = 0;
  // A box with a single OK button.
  virtual void ShowBox(const QString& text, const QString& title, BoxIcon icon) = 0;
  // The detail behind a failure about to escape; shown under its message.
  virtual void AddNote(const QString& detail) = 0;
  // The application's standard error box for a failure that ended a task.
  virtual void ShowError(const QString& message) = 0;
  // Where to save the command file; nullopt when the user cancels.
  virtual std::optional<QString> AskWhereToSaveCommands() = 0;
  // What the command-file task wrote, in Memo1.
  virtual void ShowCommandFileSaved(const QString& path, int commands) = 0;
  // The states of CheckBox2 .. CheckBox44.
  virtual ColumnSelections ColumnStates() = 0;
};

// Runs `work` on the main thread while the calling thread waits, unless a
// stop was asked for: then it raises StopRequested instead, before handing
// the work over and again on the main thread if the stop came meanwhile, so
// that nothing more is shown. An error thrown by `work` is thrown again here.
void OnMainThread(const WorkerHost& host, const std::function<void()>& work);
