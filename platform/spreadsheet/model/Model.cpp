/*
 * Keeps a sheet as rows of compact cells sorted by column, with longer texts in one pool per sheet
 * and styles shared by id. Changes go through CellChange, whose setters clear the old value first,
 * so that a pooled text is counted as garbage, and then store the new one; PoolText compacts the
 * pool when garbage prevails. SlotAt finds or adds the cell and remembers the last row for the
 * next call. Sheets are held by shared_ptr, and WritableSheet clones a shared one before it is
 * changed.
 */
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
auto ColumnIn(Cells& cells, int32_t column) {
  // Needs the row sorted by column. In a row with columns 2, 5 and 9, asking for 6 gives the cell
  // of 9, so callers must still compare the column.
  return std::lower_bound(cells.begin(), cells.end(), column,
                          [](const StoredCell& cell, int32_t c) { return cell.column < c; });
}

StoredCell EmptyCell(int32_t column) {
  StoredCell cell{};
  cell.column = static_cast<uint16_t>(column);
  return cell;
}

template <class T>
T Payload(const StoredCell& cell) {
  T value;
  // Numbers and pool offsets start 2 bytes into the cell's bytes; memcpy reads them at any
  // alignment. SetPayload must use the same place and the same type.
  std::memcpy(&value, cell.bytes + 2, sizeof value);
  return value;
}

template <class T>
void SetPayload(StoredCell& cell, T value) {
  std::memcpy(cell.bytes + 2, &value, sizeof value);
}

constexpr size_t kLengthBytes = sizeof(uint32_t);
// Dead pool bytes are reclaimed once they pass both this and the live ones.
constexpr uint64_t kPoolSlack = 1 << 20;

}  // namespace

CellValue CellContent::GetValue() const {
  switch (kind) {
    case CellKind::Number: return number;
    // Copied into a string of its own, so the value outlives later changes to the sheet.
    case CellKind::Text: return std::string(text);
    case CellKind::Bool: return flag;
    case CellKind::Empty: break;
  }
  return std::monostate{};
}

CellStyle CellChange::Style() const { return sheet_.styles_[cell_.style]; }

void CellChange::SetStyle(const CellStyle& style) { cell_.style = sheet_.StyleId(style); }

void CellChange::SetValue(const CellValue& value) {
  // The cases are positions of types in the CellValue variant, so reordering it means changing
  // them too. Any other index empties the cell.
  switch (value.index()) {
    case 1: return SetNumber(std::get<double>(value));
    case 2: return SetText(std::get<std::string>(value));
    case 3: return SetBool(std::get<bool>(value));
    default: return clear();
  }
}

void CellChange::SetText(std::string_view text) {
  // Must come before PoolText, which may compact the pool: the cell no longer counts as text then,
  // so its dropped bytes are not carried over.
  clear();
  if (text.size() <= StoredCell::kInlineText) {
    std::memcpy(cell_.bytes, text.data(), text.size());
    cell_.bytes[text.size()] = '\0';
    cell_.size = static_cast<uint8_t>(text.size());
  } else {
    const uint64_t offset = sheet_.PoolText(text);
    SetPayload(cell_, offset);
    // Marks the text as pooled, so it has to be a value that no inline length takes.
    cell_.size = StoredCell::kPooledText;
  }
  cell_.kind = CellKind::Text;
}

void CellChange::SetNumber(double number) {
  clear();
  SetPayload(cell_, number);
  cell_.kind = CellKind::Number;
}

void CellChange::SetBool(bool flag) {
  clear();
  cell_.bytes[0] = flag ? 1 : 0;
  cell_.kind = CellKind::Bool;
}

void CellChange::clear() {
  // Must run while kind and size still describe the old text. The style is left alone, so a new
  // value keeps the cell's format.
  sheet_.DropText(cell_);
  cell_.kind = CellKind::Empty;
  cell_.size = 0;
}

CellSlot::ValueSlot& CellSlot::ValueSlot::operator=(const CellValue& value) {
  sheet_.ChangeCell(row_, column_, [&](CellChange& cell) { cell.SetValue(value); });
  return *this;
}

CellSlot& CellSlot::operator=(const Cell& cell) {
  value.sheet_.ChangeCell(value.row_, value.column_, [&](CellChange& change) {
    change.SetValue(cell.value);
    change.SetStyle(cell.style);
  });
  return *this;
}

// The cached row is left out on purpose: cachedCells_ points into the other sheet's rows_, and
// writes to the copy would land there. A new member has to be added to this list by hand to be
// copied.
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

std::optional<CellContent> Sheet::Content(int32_t row, int32_t column) const {
  auto it = rows_.find(row);
  if (it == rows_.end()) return std::nullopt;
  const StoredRow& cells = it->second;
  auto pos = ColumnIn(cells, column);
  // A cell that exists but is empty is still returned, with its style; only an absent one gives
  // nullopt.
  if (pos == cells.end() || pos->column != column) return std::nullopt;
  return ContentOf(*pos);
}

std::optional<Cell> Sheet::Find(int32_t row, int32_t column) const {
  const std::optional<CellContent> cell = Content(row, column);
  if (!cell) return std::nullopt;
  return Cell{cell->GetValue(), cell->style};
}

CellSlot Sheet::At(int32_t row, int32_t column) {
  ChangeCell(row, column, [](CellChange&) {});
  return CellSlot(*this, row, column);
}

StoredCell& Sheet::SlotAt(int32_t row, int32_t column) {
  if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
    throw std::out_of_range("cell outside the sheet");
  if (!cachedCells_ || cachedRow_ != row) {
    // The width of the row being left is the guess for the next new one: after a row of 12 cells,
    // a new row reserves 12.
    if (cachedCells_) rowWidth_ = std::max<size_t>(cachedCells_->size(), 4);
    auto [it, added] = rows_.try_emplace(row);
    // Kept while other rows are added, so rows_ has to be a map whose elements do not move.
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
    return cells.emplace_back(EmptyCell(column));
  }
  // A cell's format and then its value: the one just appended again.
  if (cells.back().column == column) return cells.back();
  auto pos = ColumnIn(cells, column);
  if (pos != cells.end() && pos->column == column) return *pos;
  // lastColumn_ needs no update, as this row already has a cell further right. The insertion moves
  // the cells behind it, so references to them taken earlier no longer hold.
  ++cellCount_;
  lastRow_ = std::max(lastRow_, row);
  return *cells.insert(pos, EmptyCell(column));
}

// The text in the result is a view into the cell itself or the pool, so it must be used or copied
// before the sheet changes.
CellContent Sheet::ContentOf(const StoredCell& cell) const {
  CellContent content;
  content.kind = cell.kind;
  content.style = styles_[cell.style];
  switch (cell.kind) {
    case CellKind::Number: content.number = Payload<double>(cell); break;
    case CellKind::Bool: content.flag = cell.bytes[0] != 0; break;
    case CellKind::Text:
      if (cell.size == StoredCell::kPooledText) {
        const char* at = pool_.data() + Payload<uint64_t>(cell);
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

uint16_t Sheet::StyleId(const CellStyle& style) {
  if (styles_[lastStyle_] == style) return lastStyle_;
  // Id 0 stands for the default style, which therefore gets no entry in styleIds_.
  if (style == CellStyle{}) return lastStyle_ = 0;
  const auto [it, added] = styleIds_.try_emplace(style.Key(), static_cast<uint16_t>(styles_.size()));
  if (added) {
    // Ids 0 to 65535 fit 16 bits. At 65,536 styles the cast above has wrapped to 0, so the new
    // entry is removed before throwing; left in, it would map this style to the default one.
    if (styles_.size() > 0xFFFF) {
      styleIds_.erase(it);
      throw std::length_error("too many cell styles on one sheet");
    }
    styles_.push_back(style);
  }
  return lastStyle_ = it->second;
}

uint64_t Sheet::PoolText(std::string_view text) {
  if (text.size() > UINT32_MAX) throw std::length_error("a cell text too long to store");
  // With 3 MiB in the pool, 1.6 MiB of garbage sets this off and 1.2 MiB does not. It must happen
  // before offset is taken, since it shrinks the pool.
  if (poolGarbage_ > kPoolSlack && poolGarbage_ > pool_.size() / 2) CompactPool();
  const uint64_t offset = pool_.size();
  const auto size = static_cast<uint32_t>(text.size());
  // The offset points at this length, with the text and a '\0' behind it: a 20-byte text takes 4 +
  // 20 + 1 = 25 bytes.
  pool_.append(reinterpret_cast<const char*>(&size), kLengthBytes);
  pool_.append(text);
  pool_.push_back('\0');
  return offset;
}

void Sheet::DropText(const StoredCell& cell) {
  if (cell.kind != CellKind::Text || cell.size != StoredCell::kPooledText) return;
  uint32_t size;
  std::memcpy(&size, pool_.data() + Payload<uint64_t>(cell), sizeof size);
  // The bytes stay where they are until CompactPool. Counting a text twice would spoil the
  // subtraction there, so clear marks the cell empty right after this call.
  poolGarbage_ += kLengthBytes + size + 1;
}

// Copies the live texts into a new pool, in the order of their cells.
void Sheet::CompactPool() {
  std::string live;
  live.reserve(pool_.size() - poolGarbage_);
  for (auto& [row, cells] : rows_)
    for (StoredCell& cell : cells) {
      if (cell.kind != CellKind::Text || cell.size != StoredCell::kPooledText) continue;
      const char* at = pool_.data() + Payload<uint64_t>(cell);
      uint32_t size;
      std::memcpy(&size, at, sizeof size);
      // The old offset has been read by now, and pool_ stays whole until all cells are done, so
      // the order of the moves does not matter.
      SetPayload(cell, uint64_t{live.size()});
      live.append(at, kLengthBytes + size + 1);
    }
  pool_ = std::move(live);
  poolGarbage_ = 0;
}

const std::string* Workbook::CustomProperty(const std::string& name) const {
  const auto found = properties_.find(name);
  // The pointer leads into properties_, so it holds only while that entry exists.
  return found == properties_.end() ? nullptr : &found->second;
}

Sheet& Workbook::AddSheet(std::string name) {
  sheets_.push_back(std::make_shared<Sheet>(std::move(name)));
  // The sheet lives behind its own pointer, so the reference survives later growth of sheets_.
  return *sheets_.back();
}

Sheet& Workbook::WritableSheet(size_t index) {
  std::shared_ptr<Sheet>& sheet = sheets_.at(index);
  // Another holder keeps the old sheet unchanged while this workbook gets its own copy. A
  // reference kept from before the sheet was shared would bypass this, so ask again before
  // writing.
  if (sheet.use_count() > 1) {
    sheet = std::make_shared<Sheet>(*sheet);
  } else {
    // Whoever shared it last let go on another thread; its reads come first.
    std::atomic_thread_fence(std::memory_order_acquire);
  }
  return *sheet;
}

std::optional<size_t> Workbook::SheetIndex(const std::string& name) const {
  // Both sides are folded, so names differing only in case match, and the first such sheet wins.
  const std::string wanted = FoldCase(name);
  for (size_t i = 0; i < sheets_.size(); ++i)
    if (FoldCase(sheets_[i]->Name()) == wanted) return i;
  return std::nullopt;
}

uint16_t Workbook::NumberFormatId(const std::string& format) {
  auto it = std::find(numberFormats_.begin(), numberFormats_.end(), format);
  // The id is the position in numberFormats_, so entries must not be reordered or removed once ids
  // are in use.
  if (it != numberFormats_.end()) return static_cast<uint16_t>(it - numberFormats_.begin());
  if (numberFormats_.size() >= 0xFFFF) throw std::length_error("too many number formats");
  numberFormats_.push_back(format);
  return static_cast<uint16_t>(numberFormats_.size() - 1);
}

// The row is passed first, although the text puts the column first: row 5, column 3 is "C5".
std::string CellAddress(CellRef ref) { return text::FormatA1(ref.row, ref.column); }

std::optional<CellRef> ParseCellAddress(std::string_view address) {
  const auto cell = text::ParseA1(address);
  if (!cell) return std::nullopt;
  return CellRef{cell->row, cell->column};
}

}  // namespace spreadsheet
