#include "platform/spreadsheet/Model.h"

#include <algorithm>
#include <stdexcept>

#include "platform/spreadsheet/TextCase.h"

namespace spreadsheet {

const Cell* Sheet::find(int32_t row, int32_t column) const {
  if (!lastCells_ || lastRow_ != row) {
    auto it = rows_.find(row);
    if (it == rows_.end()) return nullptr;
    // The cache is shared with at(), which writes through it.
    lastCells_ = const_cast<RowCells*>(&it->second);
    lastRow_ = row;
  }
  const RowCells* cells = lastCells_;
  auto pos = std::lower_bound(cells->begin(), cells->end(), column,
                              [](const auto& entry, int32_t c) { return entry.first < c; });
  if (pos == cells->end() || pos->first != column) return nullptr;
  return &pos->second;
}

Cell& Sheet::at(int32_t row, int32_t column) {
  if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
    throw std::out_of_range("cell outside the sheet");
  if (!lastCells_ || lastRow_ != row) {
    lastCells_ = &rows_[row];
    lastRow_ = row;
    // Rows fill left to right; one allocation covers a typical row's start.
    if (lastCells_->empty()) lastCells_->reserve(4);
  }
  RowCells& cells = *lastCells_;
  // Cells are mostly written left to right: appending is the common case.
  if (cells.empty() || cells.back().first < column) {
    ++cellCount_;
    return cells.emplace_back(column, Cell{}).second;
  }
  auto pos = std::lower_bound(cells.begin(), cells.end(), column,
                              [](const auto& entry, int32_t c) { return entry.first < c; });
  if (pos != cells.end() && pos->first == column) return pos->second;
  ++cellCount_;
  return cells.emplace(pos, column, Cell{})->second;
}

Sheet& Workbook::addSheet(std::string name) {
  sheets_.push_back(std::make_unique<Sheet>(std::move(name)));
  return *sheets_.back();
}

Sheet* Workbook::sheetNamed(const std::string& name) const {
  const std::string wanted = foldCase(name);
  for (const auto& sheet : sheets_)
    if (foldCase(sheet->name()) == wanted) return sheet.get();
  return nullptr;
}

uint16_t Workbook::numberFormatId(const std::string& format) {
  auto it = std::find(numberFormats_.begin(), numberFormats_.end(), format);
  if (it != numberFormats_.end()) return static_cast<uint16_t>(it - numberFormats_.begin());
  if (numberFormats_.size() >= 0xFFFF) throw std::length_error("too many number formats");
  numberFormats_.push_back(format);
  return static_cast<uint16_t>(numberFormats_.size() - 1);
}

std::string cellAddress(CellRef ref) { return text::formatA1(ref.row, ref.column); }

std::optional<CellRef> parseCellAddress(std::string_view address) {
  const auto cell = text::parseA1(address);
  if (!cell) return std::nullopt;
  return CellRef{cell->row, cell->column};
}

}  // namespace spreadsheet
