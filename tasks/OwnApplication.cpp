/*
 * Chooses the application a run works in: the given one, or else a newly created one.
 */
#include "tasks/OwnApplication.h"

#include "platform/automation/Registry.h"

void UseOwnApplication(Excel_Class& excel, automation::Value given) {
  excel.App = given.IsEmpty() ? automation::Value(automation::CreateObject("Excel.Application")) : std::move(given);
}
