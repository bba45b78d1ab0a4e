#pragma once
// The plain model behind the embedded spreadsheet application: workbooks of
// sheets of sparse cells. File readers fill it, the xlsx writer saves it, the
// automation objects and a window read and change it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/text/A1.h"

namespace spreadsheet {

constexpr int32_t kMaxRows = text::kSheetRows;
constexpr int32_t kMaxColumns = text::kSheetColumns;

// What a cell holds: nothing, a number, a text or a boolean.
using CellValue = std::variant<std::monostate, double, std::string, bool>;

struct CellStyle {
  uint16_t numberFormat = 0;  // index into Workbook::numberFormats(); 0 is "General"
  int16_t colorIndex = 0;     // palette index of the font colour; 0 is automatic
  bool bold = false;
  bool operator==(const CellStyle&) const = default;
};

struct Cell {
  CellValue value;
  CellStyle style;
};

struct CellRef {
  int32_t row = 1;     // 1-based
  int32_t column = 1;  // 1-based
  bool operator==(const CellRef&) const = default;
};

// One row's cells, sorted by column.
using RowCells = std::vector<std::pair<int32_t, Cell>>;

class Sheet {
 public:
  explicit Sheet(std::string name) : name_(std::move(name)) {}
  // A copy owns its rows; the write cache stays with the original.
  Sheet(const Sheet& other);
  Sheet& operator=(const Sheet&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // The cell, or null when nothing was ever stored there.
  const Cell* find(int32_t row, int32_t column) const;
  // The cell, created empty when missing. Row and column must be in range.
  Cell& at(int32_t row, int32_t column);

  // Rows that hold at least one stored cell, in ascending order.
  const std::map<int32_t, RowCells>& rows() const { return rows_; }
  size_t cellCount() const { return cellCount_; }
  // The used range: the last row and column that hold a stored cell (0 when none).
  int32_t lastRow() const { return lastRow_; }
  int32_t lastColumn() const { return lastColumn_; }

  // Top-left cell of the scrolling area when panes are frozen.
  const std::optional<CellRef>& frozenAt() const { return frozenAt_; }
  void freezeAt(std::optional<CellRef> at) { frozenAt_ = at; }

  const CellRef& selection() const { return selection_; }
  void select(CellRef at) { selection_ = at; }

 private:
  std::string name_;
  std::map<int32_t, RowCells> rows_;
  size_t cellCount_ = 0;
  int32_t lastRow_ = 0;
  int32_t lastColumn_ = 0;
  // The row last written: writers go row by row, so most writes hit it.
  int32_t cachedRow_ = 0;
  RowCells* cachedCells_ = nullptr;
  std::optional<CellRef> frozenAt_;
  CellRef selection_;
};

class Workbook {
 public:
  explicit Workbook(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // Full path of the file it was opened from or saved to; empty for a new one.
  const std::string& path() const { return path_; }
  void setPath(std::string path) { path_ = std::move(path); }

  // The sheets, to read. A copy of the workbook shares them with it, and a
  // change goes through writableSheet, which copies a shared sheet first: a
  // copy is a snapshot that later changes to either side never touch, and
  // taking one costs nothing until then.
  const std::vector<std::shared_ptr<Sheet>>& sheets() const { return sheets_; }
  Sheet& writableSheet(size_t index);
  Sheet& addSheet(std::string name);
  // Case-insensitive (ASCII and Cyrillic) name lookup; nullopt when none.
  std::optional<size_t> sheetIndex(const std::string& name) const;

  // 0-based index of the active sheet.
  size_t activeSheet() const { return activeSheet_; }
  void setActiveSheet(size_t index) { activeSheet_ = index; }

  // Number format texts; index 0 is "General".
  const std::vector<std::string>& numberFormats() const { return numberFormats_; }
  uint16_t numberFormatId(const std::string& format);

  // Counts the changes made through the application, so that a view can tell
  // a saved workbook from one changed since it was opened or saved.
  uint64_t changeCount() const { return changes_; }
  void markChanged() { ++changes_; }
  void markSaved() { savedAt_ = changes_; }
  // Saved as it stood at `changeCount`: later changes still count as unsaved.
  void markSavedAt(uint64_t changeCount) { savedAt_ = changeCount; }
  bool saved() const { return savedAt_ == changes_; }

 private:
  std::string name_;
  std::string path_;
  std::vector<std::shared_ptr<Sheet>> sheets_;
  size_t activeSheet_ = 0;
  std::vector<std::string> numberFormats_{"General"};
  uint64_t changes_ = 0;
  uint64_t savedAt_ = 0;
};

// A1 reference of a cell: column letters then the row ("AS10").
std::string cellAddress(CellRef ref);
// Parses "C4", "$C$4" or "c4"; nullopt when it is not an A1 cell reference in range.
std::optional<CellRef> parseCellAddress(std::string_view address);

}  // namespace spreadsheet
