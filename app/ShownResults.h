#pragma once
// The conversions' results as the main window keeps them: the workbook
// window of the application that made them, made with the first result and
// kept for the program's life, and the question about unsaved books before
// the program closes.
#include <memory>

#include "app/Dialogs.h"
#include "results/ResultWindow.h"
#include "tasks/TaskResult.h"

class ShownResults {
 public:
  explicit ShownResults(Dialogs& dialogs);
  ~ShownResults();

  // The result in the window, in front; a later result from the same
  // application joins it there.
  void Show(const TaskResult& result);
  // Asks about every unsaved book; false when the user chose Отмена. True at
  // once when nothing is shown.
  bool ConfirmClose();
  void Hide();
  // The window; null before the first result.
  results::ResultWindow* Window() const { return window_.get(); }

 private:
  Dialogs& dialogs_;
  std::unique_ptr<results::ResultWindow> window_;
};
