#pragma once
// Where a sheet keeps its links, found by the table's layout: the statistics
// table (titles in row 3, the counters from column C on) or the
// comparison's list of links gone (titles in row 1). A file opened again is
// read the same as a result made in this run.
#include <optional>
#include <vector>

#include "model/TableLayout.h"
#include "platform/spreadsheet/model/Model.h"

namespace results {

// Rows and columns from 0, as the window's views count them.
struct LinkTable {
  int titleRow = layout::kTitleRow - 1;  // links follow it
  int counterColumns = 0;                // titled columns from C on
  bool list = false;                     // a list of links, with no counters to judge

  int FirstLinkRow() const { return titleRow + 1; }
  static constexpr int kDirectionColumn = layout::kDirectionColumn - 1;
  static constexpr int kLinkColumn = layout::kLinkColumn - 1;
  static constexpr int kFirstCounterColumn = layout::kFirstCounterColumn - 1;
};

// The sheet's link table: the layout's direction and link titles in A and B
// of its title row (a table of counters) or of the list's; nullopt for any other sheet.
std::optional<LinkTable> FindLinkTable(const spreadsheet::Sheet& sheet);

// Whether the cell at row and column (from 0) holds exactly this text.
bool HoldsText(const spreadsheet::Sheet& sheet, int row, int column, std::string_view text);

// A counter cell as a number: a whole number written as text ("7", "-3") or
// stored as a number; nullopt for a marker, an empty cell and any other text.
std::optional<double> CounterNumber(const spreadsheet::CellValue& value);

// Each row's sum of its counters (markers and other texts as 0), by row
// from 0; nothing for the rows before the links and rows without cells.
std::vector<std::optional<double>> CounterSums(const spreadsheet::Sheet& sheet, const LinkTable& table);

// Whether a workbook is a comparison: by the kind it carries, or, for a file
// saved before books carried one, by its sheet of links gone.
bool IsComparisonBook(const spreadsheet::Workbook& book);

}  // namespace results
