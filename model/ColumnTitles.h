#pragma once
// The check box numbers 2..44 that --columns takes, with the titles their
// columns get on the sheets, for the help and the manual pages to list from
// the table's own layout.
#include <string>
#include <vector>

// "2 = AIN 12-50MS", ..., "10 = SSYN 12-50MS (лист DERCO: DAIS 12-50MS)",
// "18 = SD-BIT 12-50MS (только на первом листе)", ..., "44 = SLIP COUNTER VALUE".
std::vector<std::string> ColumnTitleLines();
