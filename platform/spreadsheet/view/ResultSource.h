#pragma once
// What a result shown in the window was made from: the window's comparison
// and missing links are built on the same printout, journal and columns.
#include <QString>

#include "excel/UserPort.h"

namespace spreadsheet::view {

struct ResultSource {
  QString printout;
  // Empty when the result's inputs are not known (a file opened again): then
  // nothing is offered that needs them.
  QString journal;
  ColumnSelections columns = AllColumns();

  bool HasInputs() const { return !printout.isEmpty() && !journal.isEmpty(); }
  static ColumnSelections AllColumns() {
    ColumnSelections all;
    all.fill(true);
    return all;
  }
};

}  // namespace spreadsheet::view
