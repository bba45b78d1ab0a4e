/*
 * Keeps one workbook window and reuses it while results come from the same application; a result
 * from another application replaces it.
 */
#include "app/ShownResults.h"

ShownResults::ShownResults(Dialogs& dialogs) : dialogs_(dialogs) {}

ShownResults::~ShownResults() = default;

void ShownResults::Show(const TaskResult& result) {
  const auto app = result.app.IsObject()
                       ? std::dynamic_pointer_cast<spreadsheet::Application>(result.app.AsObject())
                       : nullptr;
  // A result that carries no spreadsheet application leaves the window as it was.
  if (!app) return;
  if (!window_ || window_->Application() != app)
    window_ = std::make_unique<results::ResultWindow>(app, dialogs_.WindowPrompts(), dialogs_.ToolPrompts());
  window_->Show(result);
}

bool ShownResults::ConfirmClose() { return !window_ || window_->ConfirmClose(); }

void ShownResults::Hide() {
  if (window_) window_->hide();
}
