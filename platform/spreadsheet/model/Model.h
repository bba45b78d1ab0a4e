#pragma once
// The plain model behind the embedded spreadsheet application: workbooks of
// sheets of sparse cells. File readers fill it, the xlsx writer saves it, the
// automation objects and a window read and change it.
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/spreadsheet/model/Chart.h"
#include "platform/text/A1.h"

namespace spreadsheet {

constexpr int32_t kMaxRows = text::kSheetRows;
constexpr int32_t kMaxColumns = text::kSheetColumns;

// What a cell holds: nothing, a number, a text or a boolean.
using CellValue = std::variant<std::monostate, double, std::string, bool>;

// The kinds of CellValue, in the order of its alternatives.
enum class CellKind : uint8_t { Empty, Number, Text, Bool };

struct CellStyle {
  uint16_t numberFormat = 0;  // index into Workbook::NumberFormats(); 0 is "General"
  int16_t colorIndex = 0;     // palette index of the font colour; 0 is automatic
  bool bold = false;
  bool operator==(const CellStyle&) const = default;
  // One number per style, equal exactly when the styles are.
  uint64_t Key() const {
    return uint64_t{numberFormat} << 32 | uint64_t{static_cast<uint16_t>(colorIndex)} << 1 | uint64_t{bold};
  }
};

// A cell copied out of a sheet, or to be put into one.
struct Cell {
  CellValue value;
  CellStyle style;
};

// A stored cell read where it lies: nothing is copied, and the text stays
// valid until its sheet changes. A stored text is followed by a NUL.
struct CellContent {
  CellKind kind = CellKind::Empty;
  double number = 0;      // when kind is Number
  bool flag = false;      // when kind is Bool
  std::string_view text;  // when kind is Text
  CellStyle style;

  CellValue GetValue() const;
};

struct CellRef {
  int32_t row = 1;     // 1-based
  int32_t column = 1;  // 1-based
  bool operator==(const CellRef&) const = default;
};

class Sheet;

namespace detail {

// One stored cell in 16 bytes: most cells are short texts or numbers, and a
// style is an index into its sheet's table. A cell holding a CellValue
// instead doubled the peak memory of a conversion of 100,000 links (271 MB
// against 136 MB, bench/engine_forms.sh).
struct StoredCell {
  static constexpr uint8_t kInlineText = 9;    // longest text kept in the cell itself
  static constexpr uint8_t kPooledText = 255;  // `size` of a text kept in the sheet's pool

  uint16_t column;
  uint16_t style;
  CellKind kind;
  uint8_t size;    // length of an inline text, or kPooledText
  char bytes[10];  // an inline text and its NUL; or, from bytes + 2, a double or a pool offset
};
static_assert(sizeof(StoredCell) == 16);

using StoredRow = std::vector<StoredCell>;
using StoredRows = std::map<int32_t, StoredRow>;

}  // namespace detail

// One row of a sheet as (column, Cell) pairs in column order, each cell
// copied out as it is read.
class SheetRow {
 public:
  using value_type = std::pair<int32_t, Cell>;
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = SheetRow::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = value_type;
    iterator() = default;
    iterator(const Sheet* sheet, const detail::StoredCell* at) : sheet_(sheet), at_(at) {}
    value_type operator*() const;
    iterator& operator++() { ++at_; return *this; }
    iterator operator++(int) { iterator was = *this; ++at_; return was; }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

   private:
    const Sheet* sheet_ = nullptr;
    const detail::StoredCell* at_ = nullptr;
  };

  SheetRow(const Sheet& sheet, const detail::StoredRow& cells) : sheet_(&sheet), cells_(&cells) {}
  iterator begin() const { return {sheet_, cells_->data()}; }
  iterator end() const { return {sheet_, cells_->data() + cells_->size()}; }
  size_t size() const { return cells_->size(); }
  bool empty() const { return cells_->empty(); }
  // Calls fn(column, const CellContent&) for each cell, copying nothing.
  template <class Fn>
  void ForEachContent(Fn&& fn) const;

 private:
  const Sheet* sheet_;
  const detail::StoredRow* cells_;
};

// The rows of a sheet that hold a stored cell, as (row, SheetRow) pairs in
// ascending order.
class SheetRows {
 public:
  using value_type = std::pair<int32_t, SheetRow>;
  class iterator {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = SheetRows::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = value_type;
    iterator() = default;
    iterator(const Sheet* sheet, detail::StoredRows::const_iterator at) : sheet_(sheet), at_(at) {}
    value_type operator*() const { return {at_->first, SheetRow(*sheet_, at_->second)}; }
    iterator& operator++() { ++at_; return *this; }
    iterator operator++(int) { iterator was = *this; ++at_; return was; }
    iterator& operator--() { --at_; return *this; }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

   private:
    const Sheet* sheet_ = nullptr;
    detail::StoredRows::const_iterator at_;
  };

  SheetRows(const Sheet& sheet, const detail::StoredRows& rows) : sheet_(&sheet), rows_(&rows) {}
  iterator begin() const { return {sheet_, rows_->begin()}; }
  iterator end() const { return {sheet_, rows_->end()}; }
  iterator Find(int32_t row) const { return {sheet_, rows_->find(row)}; }
  size_t Count(int32_t row) const { return rows_->count(row); }
  size_t size() const { return rows_->size(); }
  bool empty() const { return rows_->empty(); }

 private:
  const Sheet* sheet_;
  const detail::StoredRows* rows_;
};

// One stored cell being changed, as Sheet::ChangeCell hands it over.
class CellChange {
 public:
  CellStyle Style() const;
  void SetStyle(const CellStyle& style);
  void SetValue(const CellValue& value);
  void SetText(std::string_view text);
  void SetNumber(double number);
  void SetBool(bool flag);
  void clear();

 private:
  friend class Sheet;
  CellChange(Sheet& sheet, detail::StoredCell& cell) : sheet_(sheet), cell_(cell) {}
  Sheet& sheet_;
  detail::StoredCell& cell_;
};

// A cell of a sheet to assign to: At(r, c) = Cell{...}, or At(r, c).value = ...
class CellSlot {
 public:
  class ValueSlot {
   public:
    ValueSlot& operator=(const CellValue& value);

   private:
    friend class CellSlot;
    ValueSlot(Sheet& sheet, int32_t row, int32_t column) : sheet_(sheet), row_(row), column_(column) {}
    Sheet& sheet_;
    int32_t row_;
    int32_t column_;
  };

  CellSlot(Sheet& sheet, int32_t row, int32_t column) : value(sheet, row, column) {}
  CellSlot& operator=(const Cell& cell);

  ValueSlot value;
};

class Sheet {
 public:
  explicit Sheet(std::string name) : name_(std::move(name)) {}
  // A copy owns its cells; the write cache stays with the original.
  Sheet(const Sheet& other);
  Sheet& operator=(const Sheet&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // What the cell holds, read in place; nullopt when nothing was ever stored there.
  std::optional<CellContent> Content(int32_t row, int32_t column) const;
  // The cell copied out; nullopt when nothing was ever stored there.
  std::optional<Cell> Find(int32_t row, int32_t column) const;

  // Rows that hold at least one stored cell, in ascending order.
  SheetRows Rows() const { return SheetRows(*this, rows_); }
  // Calls fn(row, column, const CellContent&) for every stored cell, row by
  // row, each row left to right.
  template <class Fn>
  void ForEachContent(Fn&& fn) const;
  size_t CellCount() const { return cellCount_; }
  // The used range: the last row and column that hold a stored cell (0 when none).
  int32_t LastRow() const { return lastRow_; }
  int32_t LastColumn() const { return lastColumn_; }

  // The cell to assign to, created empty when missing. Row and column must
  // be in range (std::out_of_range otherwise); so for ChangeCell().
  CellSlot At(int32_t row, int32_t column);
  // Runs fn(CellChange&) on the cell, created empty when missing.
  template <class Fn>
  void ChangeCell(int32_t row, int32_t column, Fn&& fn);

  // Top-left cell of the scrolling area when panes are frozen.
  const std::optional<CellRef>& FrozenAt() const { return frozenAt_; }
  void FreezeAt(std::optional<CellRef> at) { frozenAt_ = at; }

  const CellRef& Selection() const { return selection_; }
  void Select(CellRef at) { selection_ = at; }

  // Column widths set by a program, in characters; the others keep the default.
  const std::map<int32_t, double>& ColumnWidths() const { return columnWidths_; }
  void SetColumnWidth(int32_t column, double width) { columnWidths_[column] = width; }
  // The cells an AutoFilter stands on, its title row first; nullopt for none.
  const std::optional<std::pair<CellRef, CellRef>>& AutoFilter() const { return autoFilter_; }
  void SetAutoFilter(std::optional<std::pair<CellRef, CellRef>> area) { autoFilter_ = area; }

  // The line charts drawn on the sheet, in the order they were added.
  const std::vector<LineChart>& GetCharts() const { return charts_; }
  LineChart& Chart(size_t index) { return charts_.at(index); }
  size_t AddChart(LineChart chart) {
    charts_.push_back(std::move(chart));
    return charts_.size() - 1;
  }

 private:
  friend class CellChange;
  friend class SheetRow;
  friend class SheetRow::iterator;

  detail::StoredCell& SlotAt(int32_t row, int32_t column);
  CellContent ContentOf(const detail::StoredCell& cell) const;
  Cell CellOf(const detail::StoredCell& cell) const { const CellContent c = ContentOf(cell); return {c.GetValue(), c.style}; }
  uint16_t StyleId(const CellStyle& style);
  // Text pool: each text stored once as its length, its bytes and a NUL.
  uint64_t PoolText(std::string_view text);
  void DropText(const detail::StoredCell& cell);
  void CompactPool();

  std::string name_;
  detail::StoredRows rows_;
  size_t cellCount_ = 0;
  int32_t lastRow_ = 0;
  int32_t lastColumn_ = 0;
  std::vector<CellStyle> styles_{CellStyle{}};
  std::unordered_map<uint64_t, uint16_t> styleIds_;
  uint16_t lastStyle_ = 0;
  std::string pool_;
  uint64_t poolGarbage_ = 0;
  // The row last written: writers go row by row, so most writes hit it. A
  // new row reserves as many cells as the one before held.
  int32_t cachedRow_ = 0;
  detail::StoredRow* cachedCells_ = nullptr;
  size_t rowWidth_ = 4;
  std::optional<CellRef> frozenAt_;
  CellRef selection_;
  std::map<int32_t, double> columnWidths_;
  std::optional<std::pair<CellRef, CellRef>> autoFilter_;
  std::vector<LineChart> charts_;
};

inline SheetRow::iterator::value_type SheetRow::iterator::operator*() const {
  return {at_->column, sheet_->CellOf(*at_)};
}

template <class Fn>
void SheetRow::ForEachContent(Fn&& fn) const {
  for (const detail::StoredCell& cell : *cells_) fn(int32_t{cell.column}, sheet_->ContentOf(cell));
}

template <class Fn>
void Sheet::ForEachContent(Fn&& fn) const {
  for (const auto& [row, cells] : rows_)
    for (const detail::StoredCell& cell : cells) fn(row, int32_t{cell.column}, ContentOf(cell));
}

template <class Fn>
void Sheet::ChangeCell(int32_t row, int32_t column, Fn&& fn) {
  detail::StoredCell& cell = SlotAt(row, column);
  CellChange change(*this, cell);
  fn(change);
}

class Workbook {
 public:
  explicit Workbook(std::string name = {}) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Full path of the file it was opened from or saved to; empty for a new one.
  const std::string& Path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }

  // The sheets, to read. A copy of the workbook shares them with it, and a
  // change goes through writableSheet, which copies a shared sheet first: a
  // copy is a snapshot that later changes to either side never touch, and
  // taking one costs nothing until then.
  const std::vector<std::shared_ptr<Sheet>>& Sheets() const { return sheets_; }
  Sheet& WritableSheet(size_t index);
  Sheet& AddSheet(std::string name);
  // Case-insensitive (ASCII and Cyrillic) name lookup; nullopt when none.
  std::optional<size_t> SheetIndex(const std::string& name) const;

  // 0-based index of the active sheet.
  size_t ActiveSheet() const { return activeSheet_; }
  void SetActiveSheet(size_t index) { activeSheet_ = index; }

  // Custom document properties, saved with the file: what a program keeps
  // in a book besides its cells. Null when the book has none of that name.
  const std::string* CustomProperty(const std::string& name) const;
  void SetCustomProperty(const std::string& name, std::string value) { properties_[name] = std::move(value); }
  const std::map<std::string, std::string>& CustomProperties() const { return properties_; }

  // Number format texts; index 0 is "General".
  const std::vector<std::string>& NumberFormats() const { return numberFormats_; }
  uint16_t NumberFormatId(const std::string& format);

  // Counts the changes made through the application, so that a view can tell
  // a saved workbook from one changed since it was opened or saved.
  uint64_t ChangeCount() const { return changes_; }
  void MarkChanged() { ++changes_; }
  void MarkSaved() { savedAt_ = changes_; }
  // Saved as it stood at `changeCount`: later changes still count as unsaved.
  void MarkSavedAt(uint64_t changeCount) { savedAt_ = changeCount; }
  bool Saved() const { return savedAt_ == changes_; }

 private:
  std::string name_;
  std::string path_;
  std::vector<std::shared_ptr<Sheet>> sheets_;
  size_t activeSheet_ = 0;
  std::vector<std::string> numberFormats_{"General"};
  std::map<std::string, std::string> properties_;
  uint64_t changes_ = 0;
  uint64_t savedAt_ = 0;
};

// A1 reference of a cell: column letters then the row ("AS10").
std::string CellAddress(CellRef ref);
// Parses "C4", "$C$4" or "c4"; nullopt when it is not an A1 cell reference in range.
std::optional<CellRef> ParseCellAddress(std::string_view address);

}  // namespace spreadsheet
