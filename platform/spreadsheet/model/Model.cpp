#include "platform/spreadsheet/model/Model.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>

#include "platform/spreadsheet/model/TextCase.h"

namespace spreadsheet {

using detail::StoredCell;
using detail::StoredRow;

namespace {

// The cell of `column` in a row, or the place where it belongs.
template <class Cells>
auto columnIn(Cells& cells, int32_t column) {
  return std::lower_bound(cells.begin(), cells.end(), column,
                          [](const StoredCell& cell, int32_t c) { return cell.column < c; });
}

StoredCell emptyCell(int32_t column) {
  StoredCell cell{};
  cell.column = static_cast<uint16_t>(column);
  return cell;
}

template <class T>
T payload(const StoredCell& cell) {
  T value;
  std::memcpy(&value, cell.bytes + 2, sizeof value);
  return value;
}

template <class T>
void setPayload(StoredCell& cell, T value) {
  std::memcpy(cell.bytes + 2, &value, sizeof value);
}

constexpr size_t kLengthBytes = sizeof(uint32_t);
// Dead pool bytes are reclaimed once they pass both this and the live ones.
constexpr uint64_t kPoolSlack = 1 << 20;

}  // namespace

CellValue CellContent::value() const {
  switch (kind) {
    case CellKind::Number: return number;
    case CellKind::Text: return std::string(text);
    case CellKind::Bool: return flag;
    case CellKind::Empty: break;
  }
  return std::monostate{};
}

CellStyle CellChange::style() const { return sheet_.styles_[cell_.style]; }

void CellChange::setStyle(const CellStyle& style) { cell_.style = sheet_.styleId(style); }

void CellChange::setValue(const CellValue& value) {
  switch (value.index()) {
    case 1: return setNumber(std::get<double>(value));
    case 2: return setText(std::get<std::string>(value));
    case 3: return setBool(std::get<bool>(value));
    default: return clear();
  }
}

void CellChange::setText(std::string_view text) {
  clear();
  if (text.size() <= StoredCell::kInlineText) {
    std::memcpy(cell_.bytes, text.data(), text.size());
    cell_.bytes[text.size()] = '\0';
    cell_.size = static_cast<uint8_t>(text.size());
  } else {
    const uint64_t offset = sheet_.poolText(text);
    setPayload(cell_, offset);
    cell_.size = StoredCell::kPooledText;
  }
  cell_.kind = CellKind::Text;
}

void CellChange::setNumber(double number) {
  clear();
  setPayload(cell_, number);
  cell_.kind = CellKind::Number;
}

void CellChange::setBool(bool flag) {
  clear();
  cell_.bytes[0] = flag ? 1 : 0;
  cell_.kind = CellKind::Bool;
}

void CellChange::clear() {
  sheet_.dropText(cell_);
  cell_.kind = CellKind::Empty;
  cell_.size = 0;
}

CellSlot::ValueSlot& CellSlot::ValueSlot::operator=(const CellValue& value) {
  sheet_.change(row_, column_, [&](CellChange& cell) { cell.setValue(value); });
  return *this;
}

CellSlot& CellSlot::operator=(const Cell& cell) {
  value.sheet_.change(value.row_, value.column_, [&](CellChange& change) {
    change.setValue(cell.value);
    change.setStyle(cell.style);
  });
  return *this;
}

Sheet::Sheet(const Sheet& other)
    : name_(other.name_),
      rows_(other.rows_),
      cellCount_(other.cellCount_),
      lastRow_(other.lastRow_),
      lastColumn_(other.lastColumn_),
      styles_(other.styles_),
      styleIds_(other.styleIds_),
      pool_(other.pool_),
      poolGarbage_(other.poolGarbage_),
      rowWidth_(other.rowWidth_),
      frozenAt_(other.frozenAt_),
      selection_(other.selection_),
      columnWidths_(other.columnWidths_),
      autoFilter_(other.autoFilter_),
      charts_(other.charts_) {}

std::optional<CellContent> Sheet::content(int32_t row, int32_t column) const {
  auto it = rows_.find(row);
  if (it == rows_.end()) return std::nullopt;
  const StoredRow& cells = it->second;
  auto pos = columnIn(cells, column);
  if (pos == cells.end() || pos->column != column) return std::nullopt;
  return contentOf(*pos);
}

std::optional<Cell> Sheet::find(int32_t row, int32_t column) const {
  const std::optional<CellContent> cell = content(row, column);
  if (!cell) return std::nullopt;
  return Cell{cell->value(), cell->style};
}

CellSlot Sheet::at(int32_t row, int32_t column) {
  change(row, column, [](CellChange&) {});
  return CellSlot(*this, row, column);
}

StoredCell& Sheet::slot(int32_t row, int32_t column) {
  if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
    throw std::out_of_range("cell outside the sheet");
  if (!cachedCells_ || cachedRow_ != row) {
    if (cachedCells_) rowWidth_ = std::max<size_t>(cachedCells_->size(), 4);
    auto [it, added] = rows_.try_emplace(row);
    cachedCells_ = &it->second;
    cachedRow_ = row;
    if (added) cachedCells_->reserve(rowWidth_);
  }
  StoredRow& cells = *cachedCells_;
  // Cells are mostly written left to right: appending is the common case.
  if (cells.empty() || cells.back().column < column) {
    ++cellCount_;
    lastRow_ = std::max(lastRow_, row);
    lastColumn_ = std::max(lastColumn_, column);
    return cells.emplace_back(emptyCell(column));
  }
  // A cell's format and then its value: the one just appended again.
  if (cells.back().column == column) return cells.back();
  auto pos = columnIn(cells, column);
  if (pos != cells.end() && pos->column == column) return *pos;
  ++cellCount_;
  lastRow_ = std::max(lastRow_, row);
  return *cells.insert(pos, emptyCell(column));
}

CellContent Sheet::contentOf(const StoredCell& cell) const {
  CellContent content;
  content.kind = cell.kind;
  content.style = styles_[cell.style];
  switch (cell.kind) {
    case CellKind::Number: content.number = payload<double>(cell); break;
    case CellKind::Bool: content.flag = cell.bytes[0] != 0; break;
    case CellKind::Text:
      if (cell.size == StoredCell::kPooledText) {
        const char* at = pool_.data() + payload<uint64_t>(cell);
        uint32_t size;
        std::memcpy(&size, at, sizeof size);
        content.text = std::string_view(at + kLengthBytes, size);
      } else {
        content.text = std::string_view(cell.bytes, cell.size);
      }
      break;
    case CellKind::Empty: break;
  }
  return content;
}

uint16_t Sheet::styleId(const CellStyle& style) {
  if (styles_[lastStyle_] == style) return lastStyle_;
  if (style == CellStyle{}) return lastStyle_ = 0;
  const auto [it, added] = styleIds_.try_emplace(style.key(), static_cast<uint16_t>(styles_.size()));
  if (added) {
    if (styles_.size() > 0xFFFF) {
      styleIds_.erase(it);
      throw std::length_error("too many cell styles on one sheet");
    }
    styles_.push_back(style);
  }
  return lastStyle_ = it->second;
}

uint64_t Sheet::poolText(std::string_view text) {
  if (text.size() > UINT32_MAX) throw std::length_error("a cell text too long to store");
  if (poolGarbage_ > kPoolSlack && poolGarbage_ > pool_.size() / 2) compactPool();
  const uint64_t offset = pool_.size();
  const auto size = static_cast<uint32_t>(text.size());
  pool_.append(reinterpret_cast<const char*>(&size), kLengthBytes);
  pool_.append(text);
  pool_.push_back('\0');
  return offset;
}

void Sheet::dropText(const StoredCell& cell) {
  if (cell.kind != CellKind::Text || cell.size != StoredCell::kPooledText) return;
  uint32_t size;
  std::memcpy(&size, pool_.data() + payload<uint64_t>(cell), sizeof size);
  poolGarbage_ += kLengthBytes + size + 1;
}

// Copies the live texts into a new pool, in the order of their cells.
void Sheet::compactPool() {
  std::string live;
  live.reserve(pool_.size() - poolGarbage_);
  for (auto& [row, cells] : rows_)
    for (StoredCell& cell : cells) {
      if (cell.kind != CellKind::Text || cell.size != StoredCell::kPooledText) continue;
      const char* at = pool_.data() + payload<uint64_t>(cell);
      uint32_t size;
      std::memcpy(&size, at, sizeof size);
      setPayload(cell, uint64_t{live.size()});
      live.append(at, kLengthBytes + size + 1);
    }
  pool_ = std::move(live);
  poolGarbage_ = 0;
}

const std::string* Workbook::customProperty(const std::string& name) const {
  const auto found = properties_.find(name);
  return found == properties_.end() ? nullptr : &found->second;
}

Sheet& Workbook::addSheet(std::string name) {
  sheets_.push_back(std::make_shared<Sheet>(std::move(name)));
  return *sheets_.back();
}

Sheet& Workbook::writableSheet(size_t index) {
  std::shared_ptr<Sheet>& sheet = sheets_.at(index);
  if (sheet.use_count() > 1) {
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
