#include "app/ShownResults.h"

#include "platform/spreadsheet/view/WorkbookWindow.h"

ShownResults::ShownResults(spreadsheet::view::WorkbookPrompts& prompts) : prompts_(prompts) {}

ShownResults::~ShownResults() = default;

void ShownResults::show(const std::shared_ptr<spreadsheet::Application>& app,
                        const spreadsheet::view::ResultSource& source) {
  if (!window_ || window_->Application() != app)
    window_ = std::make_unique<spreadsheet::view::WorkbookWindow>(app, prompts_);
  window_->SetSource(source);
  window_->ShowWorkbooks();
}

bool ShownResults::confirmClose() { return !window_ || window_->ConfirmClose(); }

void ShownResults::hide() {
  if (window_) window_->hide();
}
