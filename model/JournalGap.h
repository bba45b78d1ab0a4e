#pragma once
// Rows of a journal below the empty cell in column A that ends its read:
// the read stops there as it always has; this only counts what it left.
#include "platform/automation/Value.h"

struct JournalGap {
  int emptyRow = 0;   // the row whose cell in column A ended the read
  int rowsBelow = 0;  // rows with a cell in column A below it
};

// How many empty cells in a row end the look below the journal: far past a
// forgotten cell or two, and a sheet of a million empty rows is not walked.
inline constexpr int kRowsLookedPastJournal = 1000;

// The gap below emptyRow of the journal's sheet: its cells in column A
// looked at from the next row down, on while they hold data, up to
// kRowsLookedPastJournal empty cells in a row or the sheet's last row.
JournalGap MeasureJournalGap(const automation::Value& sheet, int emptyRow);
