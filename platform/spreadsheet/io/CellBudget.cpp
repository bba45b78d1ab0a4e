#include "platform/spreadsheet/io/CellBudget.h"

#include <string>

#include "platform/spreadsheet/io/ReadFailure.h"

namespace spreadsheet::io {

uint64_t textSize(const CellValue& value) {
  const auto* text = std::get_if<std::string>(&value);
  return text ? text->size() : 0;
}

void CellBudget::reserve(uint64_t cells, uint64_t textBytes) {
  if (cells > limits_.maxCells - cells_)
    throw ReadFailure("more than " + std::to_string(limits_.maxCells) + " cells");
  if (textBytes > limits_.maxTextBytes - textBytes_)
    throw ReadFailure("more than " + std::to_string(limits_.maxTextBytes) + " bytes of text");
  cells_ += cells;
  textBytes_ += textBytes;
}

void CellBudget::checkPosition(const Sheet& sheet, int64_t row, int64_t column) {
  if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
    throw ReadFailure("sheet '" + sheet.name() + "': cell at row " + std::to_string(row) +
                      ", column " + std::to_string(column) + " is outside the sheet");
}

void CellBudget::store(Sheet& sheet, int64_t row, int64_t column, CellValue value) {
  if (std::holds_alternative<std::monostate>(value)) return;
  checkPosition(sheet, row, column);
  reserve(1, textSize(value));
  sheet.change(static_cast<int32_t>(row), static_cast<int32_t>(column),
               [&](CellChange& cell) { cell.setValue(value); });
}

void CellBudget::storeReserved(Sheet& sheet, int64_t row, int64_t column, const CellValue& value) {
  checkPosition(sheet, row, column);
  sheet.change(static_cast<int32_t>(row), static_cast<int32_t>(column),
               [&](CellChange& cell) { cell.setValue(value); });
}

}  // namespace spreadsheet::io
