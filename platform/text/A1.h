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
std::string formatA1(int32_t row, int32_t column);

// "$AS$10": the same cell, fixed, as a chart's reference spells it.
std::string formatAbsoluteA1(int32_t row, int32_t column);

// Parses "C4", "$C$4" or "c4": one to three letters and one to seven digits,
// each optionally after a '$'. nullopt unless the cell is on the sheet.
std::optional<A1Cell> parseA1(std::string_view text);

}  // namespace text
