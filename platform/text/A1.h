#pragma once
// A1 cell references: column letters then the row number ("AS10"), as the
// spreadsheet model, its file readers and the table writer spell cells.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// The size of a sheet.
constexpr int32_t kSheetRows = 1048576;
constexpr int32_t kSheetColumns = 16384;

struct A1Cell {
  int32_t row;     // 1-based
  int32_t column;  // 1-based
  bool operator==(const A1Cell&) const = default;
};

// "AS10" for row 10, column 45; one allocation at most. A column below 1
// has no letters.
std::string FormatA1(int32_t row, int32_t column);

// "='Лист1'!$C$2:$F$2": cells of a named sheet as a chart's series refers to
// them; a quote in the name is doubled.
std::string FormatSheetReference(std::string_view sheet, A1Cell first, A1Cell last);

// Parses "C4", "$C$4" or "c4": one to three letters and one to seven digits,
// each optionally after a '$'. nullopt unless the cell is on the sheet.
std::optional<A1Cell> ParseA1(std::string_view text);

// A rectangle of cells as written: its two corners, in the order given.
struct A1Span {
  A1Cell first;
  A1Cell last;
};

// Parses "C4" (one cell: both corners) or "C4:F9", each cell as parseA1 takes it.
std::optional<A1Span> ParseA1Span(std::string_view text);

}  // namespace text
