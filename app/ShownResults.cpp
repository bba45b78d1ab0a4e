#include "app/ShownResults.h"

ShownResults::ShownResults(Dialogs& dialogs) : dialogs_(dialogs) {}

ShownResults::~ShownResults() = default;

void ShownResults::show(const TaskResult& result) {
  const auto app = result.app.isObject()
                       ? std::dynamic_pointer_cast<spreadsheet::Application>(result.app.asObject())
                       : nullptr;
  if (!app) return;
  if (!window_ || window_->Application() != app)
    window_ = std::make_unique<results::ResultWindow>(app, dialogs_.WindowPrompts(), dialogs_.ToolPrompts());
  window_->Show(result);
}

bool ShownResults::confirmClose() { return !window_ || window_->ConfirmClose(); }

void ShownResults::hide() {
  if (window_) window_->hide();
}
