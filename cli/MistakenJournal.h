#pragma once
// A printout named where the journal belongs: the files given in the wrong
// order. Told before anything is read, since the journal's reader would
// only complain of a cell that is not a number.
#include <string>

// Whether the file's first bytes hold a counter printout's address line.
bool LooksLikePrintout(const std::string& path);

// "похоже, это распечатка, а не журнал: порядок — РАСПЕЧАТКА ЖУРНАЛ ИТОГ.xlsx".
inline constexpr const char* kPrintoutAsJournal =
    "похоже, это распечатка, а не журнал: порядок — РАСПЕЧАТКА ЖУРНАЛ ИТОГ.xlsx";
