/*
 * Asks each held application to quit through automation, swallowing a refusal so that the next one
 * still gets its turn.
 */
#include "excel/HeldApplications.h"

#include "platform/automation/CallForms.h"
#include "platform/automation/Error.h"
#include "platform/automation/Registry.h"

void QuitHeldApplications() {
  for (const automation::ObjectPtr& app : automation::HeldRunning()) {
    try {
      automation::Call(automation::Value(app), "Quit");
    } catch (const automation::Error&) {
    }
  }
}
