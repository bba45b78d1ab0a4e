/*
 * Stores sheets as a map of rows, each a vector of cells sorted by column, and lets workbooks
 * share sheets until one of them is changed. Reading with find creates nothing, while at makes the
 * missing row and cell and keeps the cell count and used range in step. A write to a workbook
 * starts at writableSheet, which swaps a shared sheet for a private copy first. Cells refer to
 * number formats by index into the workbook's list.
 */
#include "platform/spreadsheet/Model.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/spreadsheet/TextCase.h"

namespace spreadsheet {

namespace {

// The cell of `column` in a row, or the place where it belongs.
template <class Cells>
auto columnIn(Cells& cells, int32_t column) {
  return std::lower_bound(cells.begin(), cells.end(), column,
                          [](const auto& entry, int32_t c) { return entry.first < c; });
}

}  // namespace

const Cell* Sheet::find(int32_t row, int32_t column) const {
  auto it = rows_.find(row);
  if (it == rows_.end()) return nullptr;
  const RowCells& cells = it->second;
  auto pos = columnIn(cells, column);
  // The search stops at the first column not less than the wanted one: with columns 2 and 5
  // stored, asking for 3 lands on 5, hence the second test.
  if (pos == cells.end() || pos->first != column) return nullptr;
  return &pos->second;
}

Cell& Sheet::at(int32_t row, int32_t column) {
  if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
    throw std::out_of_range("cell outside the sheet");
  if (!cachedCells_ || cachedRow_ != row) {
    // The pointer stays valid while other rows are added, because a std::map does not move its
    // elements.
    cachedCells_ = &rows_[row];
    cachedRow_ = row;
    // Rows fill left to right; one allocation covers a typical row's start.
    if (cachedCells_->empty()) cachedCells_->reserve(4);
  }
  RowCells& cells = *cachedCells_;
  // Cells are mostly written left to right: appending is the common case.
  if (cells.empty() || cells.back().first < column) {
    ++cellCount_;
    lastRow_ = std::max(lastRow_, row);
    lastColumn_ = std::max(lastColumn_, column);
    return cells.emplace_back(column, Cell{}).second;
  }
  auto pos = columnIn(cells, column);
  if (pos != cells.end() && pos->first == column) return pos->second;
  // lastColumn_ needs no update here: the row already holds a cell further right, which was
  // counted when it was stored.
  ++cellCount_;
  lastRow_ = std::max(lastRow_, row);
  return cells.emplace(pos, column, Cell{})->second;
}

// The cached row pointer is left out because it points into the other sheet's rows; copied, it
// would send this sheet's writes there.
Sheet::Sheet(const Sheet& other)
    : name_(other.name_),
      rows_(other.rows_),
      cellCount_(other.cellCount_),
      lastRow_(other.lastRow_),
      lastColumn_(other.lastColumn_),
      frozenAt_(other.frozenAt_),
      selection_(other.selection_) {}

Sheet& Workbook::addSheet(std::string name) {
  sheets_.push_back(std::make_shared<Sheet>(std::move(name)));
  return *sheets_.back();
}

Sheet& Workbook::writableSheet(size_t index) {
  std::shared_ptr<Sheet>& sheet = sheets_.at(index);
  if (sheet.use_count() > 1) {
    // Only this workbook's pointer is replaced; the other holders keep the old sheet unchanged.
    sheet = std::make_shared<Sheet>(*sheet);
  } else {
    // Whoever shared it last let go on another thread; its reads come first.
    std::atomic_thread_fence(std::memory_order_acquire);
  }
  return *sheet;
}

std::optional<size_t> Workbook::sheetIndex(const std::string& name) const {
  const std::string wanted = foldCase(name);
  for (size_t i = 0; i < sheets_.size(); ++i)
    if (foldCase(sheets_[i]->name()) == wanted) return i;
  return std::nullopt;
}

uint16_t Workbook::numberFormatId(const std::string& format) {
  auto it = std::find(numberFormats_.begin(), numberFormats_.end(), format);
  if (it != numberFormats_.end()) return static_cast<uint16_t>(it - numberFormats_.begin());
  // Indexes must fit 16 bits: the list stops at 65535 entries, so the highest index given out is
  // 65534.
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
