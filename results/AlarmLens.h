#pragma once
// A lens over a sheet of links that can keep to the links that call for a
// look: what that means is the sheet's (a counter not 0, a rise). The
// window's alarm-only view switches it on and off for each book.
#include "platform/spreadsheet/view/SheetLens.h"

namespace results {

class AlarmLens : public spreadsheet::view::SheetLens {
  Q_OBJECT

 public:
  using SheetLens::SheetLens;

  void setOnlyAlarms(bool only) {
    if (only == only_) return;
    only_ = only;
    invalidateRowsFilter();
  }
  bool onlyAlarms() const { return only_; }

 private:
  bool only_ = false;
};

}  // namespace results
