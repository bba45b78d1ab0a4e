#pragma once
// The conversions' results as the main window keeps them: the workbook
// window of the application that showed its workbooks, made when it first
// does and kept for the program's life, and the question about unsaved
// books before the program closes.
#include <QString>
#include <memory>

#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/view/ResultSource.h"

namespace spreadsheet::view {
class WorkbookPrompts;
class WorkbookWindow;
}  // namespace spreadsheet::view

class ShownResults {
 public:
  explicit ShownResults(spreadsheet::view::WorkbookPrompts& prompts);
  ~ShownResults();

  // The application's workbooks in its window, in front; a later conversion
  // into the same application adds its book there. `source` names the
  // result's file and gives the window what the result was made from.
  void show(const std::shared_ptr<spreadsheet::Application>& app, const spreadsheet::view::ResultSource& source);
  // Asks about every unsaved book; false when the user chose Отмена. True at
  // once when nothing is shown.
  bool confirmClose();
  void hide();
  // The window; null before the first result.
  spreadsheet::view::WorkbookWindow* window() const { return window_.get(); }

 private:
  spreadsheet::view::WorkbookPrompts& prompts_;
  std::unique_ptr<spreadsheet::view::WorkbookWindow> window_;
};
