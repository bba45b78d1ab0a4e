/*
 * Fits one sheet of the finished book from the texts that WriteCell recorded for it.
 */
#include "output/FittingSink.h"

#include "platform/automation/CallForms.h"

void FittingSink::Apply(const automation::Value& book, int sheet, int titleRow) const {
  const auto fit = fits_.find(sheet);
  // A sheet that received no cell has no entry and stays untouched.
  if (fit == fits_.end()) return;
  fit->second.Apply(automation::ReadByInt(automation::Read(book, "WorkSheets"), "Item", sheet), titleRow);
}
