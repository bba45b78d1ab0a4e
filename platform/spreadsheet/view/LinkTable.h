#pragma once
// Where a sheet keeps its links: the statistics table (titles in row 3, the
// counters from column C on) or a list of links (titles in row 1, as on the
// comparison's "Пропали"). Found from the titles themselves, so that a file
// opened again is read the same as a result made in this run.
#include <optional>
#include <vector>

#include "platform/spreadsheet/Model.h"

namespace spreadsheet::view {

struct LinkTable {
  int titleRow = 2;       // from 0; links follow it
  int counterColumns = 0; // titled columns from C on
  bool list = false;      // a list of links, with no counters to judge

  int firstLinkRow() const { return titleRow + 1; }
  static constexpr int kDirectionColumn = 0;
  static constexpr int kLinkColumn = 1;
  static constexpr int kFirstCounterColumn = 2;
};

// What makes a counter an alarm.
enum class Alarm {
  NotZero,  // a statistics table: any count
  Rise,     // a comparison: a count above the earlier printout's
};

// Whether the table's writer highlights (red bold) a cell of a link's row
// with this text: an unread LTG, an unread counter, and a counter that is
// an alarm.
bool WrittenHighlighted(const std::string& text, int column, const LinkTable& table, Alarm alarm);

// The sheet's link table: "Направление" and "LTG" in A and B of row 3 (a
// table of counters) or of row 1 (a list); nullopt for any other sheet.
std::optional<LinkTable> FindLinkTable(const spreadsheet::Sheet& sheet);

// A counter cell as a number: a whole number written as text ("7", "-3") or
// stored as a number; nullopt for "err", "нов", an empty cell and any other text.
std::optional<double> CounterNumber(const spreadsheet::CellValue& value);

// Each row's sum of its counters (from column C on, "err" and other texts as
// 0), by row from 0; rows before the links hold 0.
std::vector<double> CounterSums(const spreadsheet::Sheet& sheet, const LinkTable& table);

}  // namespace spreadsheet::view
