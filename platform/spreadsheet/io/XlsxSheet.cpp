#include "platform/spreadsheet/io/XlsxSheet.h"

#include <utility>

#include "platform/spreadsheet/io/NumberText.h"
#include "platform/spreadsheet/io/ReadFailure.h"
#include "platform/spreadsheet/io/XlsxSheetScanner.h"
#include "platform/spreadsheet/io/XlsxText.h"

namespace spreadsheet::io {
namespace {

// What one <c> holds; the buffers are reused from cell to cell.
struct CellParts {
  std::string ref;
  std::string type;
  std::string style;
  std::string value;
  std::string inlineText;  // decoded
  bool hasRef = false;
  bool hasValue = false;
  bool hasInline = false;
};

class SheetReader {
 public:
  SheetReader(XlsxSheetScanner& xml, const std::vector<std::string>& sharedStrings, const DateStyles& dates,
              Sheet& sheet, CellBudget& budget)
      : xml_(xml), sharedStrings_(sharedStrings), dates_(dates), sheet_(sheet), budget_(budget) {}

  // Reads the children of the open <worksheet>.
  void readWorksheet();

 private:
  void readRows();
  int32_t rowNumber(int32_t lastRow);
  void readRow(int32_t rowAt);
  CellRef cellPosition(int32_t row, int32_t lastColumn) const;
  void readCellContent();
  // Hands over the cell's inline text rather than copying it.
  CellValue cellValue();
  CellValue sharedString() const;
  CellValue number() const;
  [[noreturn]] void fail(const std::string& what) const {
    throw ReadFailure("sheet '" + sheet_.name() + "': " + what);
  }

  XlsxSheetScanner& xml_;
  const std::vector<std::string>& sharedStrings_;
  const DateStyles& dates_;
  Sheet& sheet_;
  CellBudget& budget_;
  std::string rowRef_;
  CellParts cell_;
};

void SheetReader::readWorksheet() {
  bool seenData = false;
  while (xml_.nextChild()) {
    if (xml_.name() == "sheetData" && !seenData) {
      seenData = true;
      readRows();
    } else {
      xml_.skipElement();
    }
  }
}

void SheetReader::readRows() {
  int32_t lastRow = 0;
  while (xml_.nextChild()) {
    if (xml_.name() != "row") {
      xml_.skipElement();
      continue;
    }
    lastRow = rowNumber(lastRow);
    readRow(lastRow);
  }
}

int32_t SheetReader::rowNumber(int32_t lastRow) {
  if (!xml_.attribute("r", rowRef_)) {
    if (lastRow >= kMaxRows) fail("more than 1048576 rows");
    return lastRow + 1;
  }
  const auto number = parseCount(rowRef_, 1, kMaxRows);
  if (!number) fail("row number '" + rowRef_ + "' is not in the sheet");
  return static_cast<int32_t>(*number);
}

void SheetReader::readRow(int32_t rowAt) {
  int32_t lastColumn = 0;
  while (xml_.nextChild()) {
    if (xml_.name() != "c") {
      xml_.skipElement();
      continue;
    }
    cell_.hasRef = xml_.attribute("r", cell_.ref);
    xml_.attribute("t", cell_.type);
    xml_.attribute("s", cell_.style);
    const CellRef at = cellPosition(rowAt, lastColumn);
    readCellContent();
    budget_.store(sheet_, at.row, at.column, cellValue());
    rowAt = at.row;
    lastColumn = at.column;
  }
}

// Row and column of a cell: from its reference, else right of the last one.
CellRef SheetReader::cellPosition(int32_t row, int32_t lastColumn) const {
  if (!cell_.hasRef) {
    if (lastColumn >= kMaxColumns) fail("a row has more than 16384 columns");
    return {row, lastColumn + 1};
  }
  const auto parsed = parseCellAddress(cell_.ref);
  if (!parsed) fail("cell reference '" + cell_.ref + "' is not in the sheet");
  return *parsed;
}

// The first <v> and <is> of the open <c>; a formula <f> keeps its cached <v>.
void SheetReader::readCellContent() {
  cell_.value.clear();
  cell_.inlineText.clear();
  cell_.hasValue = cell_.hasInline = false;
  while (xml_.nextChild()) {
    if (xml_.name() == "v" && !cell_.hasValue) {
      cell_.hasValue = true;
      xml_.appendText(cell_.value);
    } else if (xml_.name() == "is" && !cell_.hasInline) {
      cell_.hasInline = true;
      cell_.inlineText = readStringItem(xml_);
    } else {
      xml_.skipElement();
    }
  }
}

CellValue SheetReader::cellValue() {
  const std::string& type = cell_.type;
  if (type == "inlineStr")
    return cell_.hasInline ? CellValue(std::move(cell_.inlineText)) : CellValue();
  if (!cell_.hasValue) return {};
  const std::string& text = cell_.value;
  if (type == "s") return sharedString();
  if (type == "str" || type == "e" || type == "d") return text;
  if (type == "b") return text == "1" || text == "true";
  if (text.empty()) return {};
  return number();
}

CellValue SheetReader::sharedString() const {
  const auto at = parseCount(cell_.value, 0, static_cast<long long>(sharedStrings_.size()) - 1);
  if (!at) fail("shared string index '" + cell_.value + "' is out of range");
  return sharedStrings_[static_cast<size_t>(*at)];
}

CellValue SheetReader::number() const {
  const auto value = parseNumber(cell_.value);
  if (!value) fail("'" + cell_.value + "' is not a number");
  // A style index that is no number leaves the cell a plain number.
  const auto style = parseCount(cell_.style, 0, static_cast<long long>(dates_.byStyle.size()) - 1);
  if (style && dates_.showsDate(static_cast<size_t>(*style)))
    if (auto date = dateText(*value, dates_.date1904)) return *std::move(date);
  return *value;
}

}  // namespace

void readXlsxSheet(std::string_view xml, const std::string& partName,
                   const std::vector<std::string>& sharedStrings, const DateStyles& dates, Sheet& sheet,
                   CellBudget& budget) {
  XlsxSheetScanner scanner(xml, partName);
  if (!scanner.nextChild() || scanner.name() != "worksheet")
    throw ReadFailure("'" + partName + "' is not a worksheet");
  SheetReader(scanner, sharedStrings, dates, sheet, budget).readWorksheet();
  scanner.finish();
}

}  // namespace spreadsheet::io
