#pragma once
// Rows of a journal below the empty cell in column A that ends its read:
// the read stops there as it always has; this only counts what it left.
#include "platform/automation/Value.h"

struct JournalGap {
  int emptyRow = 0;   // the row whose cell in column A ended the read
  int rowsBelow = 0;  // rows with a cell in column A among those looked at below it
};

// How far below the empty cell the look goes: far enough for a forgotten
// cell, short enough not to walk a sheet of a million rows.
inline constexpr int kRowsLookedPastJournal = 1000;

// The gap below emptyRow of the journal's sheet: its cells in column A
// looked at from the next row down, at most kRowsLookedPastJournal of them.
JournalGap MeasureJournalGap(const automation::Value& sheet, int emptyRow);
