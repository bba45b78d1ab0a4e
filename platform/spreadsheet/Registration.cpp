/*
 * Registers a factory under kProgId that passes the captured observer to each application created.
 */
#include "platform/spreadsheet/Registration.h"

namespace spreadsheet {

automation::Factory RegisterApplication(Application::VisibilityObserver observer) {
  return automation::RegisterProgId(
      kProgId, [observer = std::move(observer)] { return Application::Create(observer); });
}

}  // namespace spreadsheet
