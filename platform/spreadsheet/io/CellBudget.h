#pragma once
// Stores read values into sheets while counting cells and text against the
// workbook-wide limits, so no file can grow the model without bound.
#include <cstdint>

#include "platform/spreadsheet/model/Model.h"
#include "platform/spreadsheet/io/ReadLimits.h"

namespace spreadsheet::io {

class CellBudget {
 public:
  explicit CellBudget(const ReadLimits& limits) : limits_(limits) {}

  // Claims room for `cells` more cells holding `textBytes` of text in all;
  // throws ReadFailure when that passes a limit.
  void reserve(uint64_t cells, uint64_t textBytes);
  // Checks row/column (1-based) are inside a sheet; throws ReadFailure if not.
  static void CheckPosition(const Sheet& sheet, int64_t row, int64_t column);
  // Stores a non-empty value (empty ones are ignored), claiming its room first.
  void Store(Sheet& sheet, int64_t row, int64_t column, CellValue value);
  // Stores a value whose room reserve() has already claimed.
  static void StoreReserved(Sheet& sheet, int64_t row, int64_t column, const CellValue& value);

  uint64_t GetCells() const { return cells_; }

 private:
  const ReadLimits& limits_;
  uint64_t cells_ = 0;
  uint64_t textBytes_ = 0;
};

// Bytes of text a value holds (0 for non-text).
uint64_t TextSize(const CellValue& value);

}  // namespace spreadsheet::io
