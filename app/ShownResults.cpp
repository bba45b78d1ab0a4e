#include "app/ShownResults.h"

ShownResults::ShownResults(spreadsheet::view::WorkbookPrompts& prompts) : prompts_(prompts) {}

ShownResults::~ShownResults() = default;

void ShownResults::show(const TaskResult& result) {
  const auto app = result.app.isObject()
                       ? std::dynamic_pointer_cast<spreadsheet::Application>(result.app.asObject())
                       : nullptr;
  if (!app) return;
  if (!window_ || window_->Application() != app) window_ = std::make_unique<results::ResultWindow>(app, prompts_);
  window_->Show(result);
}

bool ShownResults::confirmClose() { return !window_ || window_->ConfirmClose(); }

void ShownResults::hide() {
  if (window_) window_->hide();
}
