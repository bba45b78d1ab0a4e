/*
 * Keeps running totals of cells and text bytes while a workbook is read, and throws ReadFailure
 * before a store would pass a limit. Store claims room for one value at a time; StoreReserved
 * relies on an earlier reserve().
 */
#include "platform/spreadsheet/io/CellBudget.h"

#include <string>

#include "platform/spreadsheet/io/ReadFailure.h"

namespace spreadsheet::io {

uint64_t TextSize(const CellValue& value) {
  const auto* text = std::get_if<std::string>(&value);
  return text ? text->size() : 0;
}

void CellBudget::reserve(uint64_t cells, uint64_t textBytes) {
  // Compares with the room left, because adding first could wrap around. With a limit of 10 and 8
  // used, 3 more are refused.
  if (cells > limits_.maxCells - cells_)
    throw ReadFailure("more than " + std::to_string(limits_.maxCells) + " cells");
  if (textBytes > limits_.maxTextBytes - textBytes_)
    throw ReadFailure("more than " + std::to_string(limits_.maxTextBytes) + " bytes of text");
  // Added only after both checks, so a refused claim changes neither total.
  cells_ += cells;
  textBytes_ += textBytes;
}

void CellBudget::CheckPosition(const Sheet& sheet, int64_t row, int64_t column) {
  if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
    throw ReadFailure("sheet '" + sheet.Name() + "': cell at row " + std::to_string(row) +
                      ", column " + std::to_string(column) + " is outside the sheet");
}

void CellBudget::Store(Sheet& sheet, int64_t row, int64_t column, CellValue value) {
  // Empty values return before the position check, so one outside the sheet is ignored.
  if (std::holds_alternative<std::monostate>(value)) return;
  CheckPosition(sheet, row, column);
  reserve(1, TextSize(value));
  sheet.ChangeCell(static_cast<int32_t>(row), static_cast<int32_t>(column),
               [&](CellChange& cell) { cell.SetValue(value); });
}

void CellBudget::StoreReserved(Sheet& sheet, int64_t row, int64_t column, const CellValue& value) {
  CheckPosition(sheet, row, column);
  sheet.ChangeCell(static_cast<int32_t>(row), static_cast<int32_t>(column),
               [&](CellChange& cell) { cell.SetValue(value); });
}

}  // namespace spreadsheet::io
