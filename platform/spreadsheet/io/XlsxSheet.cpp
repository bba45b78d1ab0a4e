/*
 * Reads a worksheet part in one forward pass over the scanner, building no tree, and stores each
 * cell through the budget as soon as it is read. The loops nest as the elements do: worksheet,
 * sheetData, row, cell. Each loop must consume a child whole, by reading or skipping it, before
 * asking for the next, since NextChild reports the end at the first closing tag it meets.
 * References on rows and cells are optional, so the last position is carried along to place those
 * without one.
 */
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
  // GetAttribute clears its target first, so an absent attribute leaves an empty string here and
  // not the previous cell's.
  std::string ref;
  std::string type;
  std::string style;
  std::string value;
  std::string inlineText;  // decoded
  bool hasRef = false;
  // Tells a missing value from an empty one: with type "str", an empty <v> gives empty text, no
  // <v> an empty cell.
  bool hasValue = false;
  bool hasInline = false;
};

class SheetReader {
 public:
  SheetReader(XlsxSheetScanner& xml, const std::vector<std::string>& sharedStrings, const DateStyles& dates,
              Sheet& sheet, CellBudget& budget)
      : xml_(xml), sharedStrings_(sharedStrings), dates_(dates), sheet_(sheet), budget_(budget) {}

  // Reads the children of the open <worksheet>.
  void ReadWorksheet();

 private:
  void ReadRows();
  int32_t RowNumber(int32_t lastRow);
  void ReadRow(int32_t rowAt);
  CellRef CellPosition(int32_t row, int32_t lastColumn) const;
  void ReadCellContent();
  // Hands over the cell's inline text rather than copying it.
  CellValue ReadCellValue();
  CellValue SharedString() const;
  CellValue Number() const;
  [[noreturn]] void Fail(const std::string& what) const {
    throw ReadFailure("sheet '" + sheet_.Name() + "': " + what);
  }

  XlsxSheetScanner& xml_;
  const std::vector<std::string>& sharedStrings_;
  const DateStyles& dates_;
  Sheet& sheet_;
  CellBudget& budget_;
  std::string rowRef_;
  CellParts cell_;
};

void SheetReader::ReadWorksheet() {
  bool seenData = false;
  while (xml_.NextChild()) {
    if (xml_.Name() == "sheetData" && !seenData) {
      seenData = true;
      ReadRows();
    } else {
      // Skipped elements still pass through the scanner, so bad XML inside them fails the read as
      // well.
      xml_.SkipElement();
    }
  }
}

void SheetReader::ReadRows() {
  // Starting at 0 puts a first row without a number at row 1; after a row numbered 5, an
  // unnumbered one is row 6.
  int32_t lastRow = 0;
  while (xml_.NextChild()) {
    if (xml_.Name() != "row") {
      xml_.SkipElement();
      continue;
    }
    lastRow = RowNumber(lastRow);
    ReadRow(lastRow);
  }
}

int32_t SheetReader::RowNumber(int32_t lastRow) {
  if (!xml_.GetAttribute("r", rowRef_)) {
    // Checked before adding one, so the result stays within the sheet.
    if (lastRow >= kMaxRows) Fail("more than 1048576 rows");
    return lastRow + 1;
  }
  const auto number = ParseCount(rowRef_, 1, kMaxRows);
  if (!number) Fail("row number '" + rowRef_ + "' is not in the sheet");
  return static_cast<int32_t>(*number);
}

void SheetReader::ReadRow(int32_t rowAt) {
  int32_t lastColumn = 0;
  while (xml_.NextChild()) {
    if (xml_.Name() != "c") {
      xml_.SkipElement();
      continue;
    }
    // All three attributes must be taken before ReadCellContent, because the next opening tag
    // replaces the scanner's attributes.
    cell_.hasRef = xml_.GetAttribute("r", cell_.ref);
    xml_.GetAttribute("t", cell_.type);
    xml_.GetAttribute("s", cell_.style);
    const CellRef at = CellPosition(rowAt, lastColumn);
    ReadCellContent();
    budget_.Store(sheet_, at.row, at.column, ReadCellValue());
    // A cell's own reference outranks its row's number, and the next cell without one follows it:
    // in row 3, a cell at C7 is followed by D7. ReadRows does not see this change and goes on
    // counting from 3.
    rowAt = at.row;
    lastColumn = at.column;
  }
}

// Row and column of a cell: from its reference, else right of the last one.
CellRef SheetReader::CellPosition(int32_t row, int32_t lastColumn) const {
  if (!cell_.hasRef) {
    if (lastColumn >= kMaxColumns) Fail("a row has more than 16384 columns");
    return {row, lastColumn + 1};
  }
  const auto parsed = ParseCellAddress(cell_.ref);
  if (!parsed) Fail("cell reference '" + cell_.ref + "' is not in the sheet");
  return *parsed;
}

// The first <v> and <is> of the open <c>; a formula <f> keeps its cached <v>.
void SheetReader::ReadCellContent() {
  // The buffers outlive the cell, so without this reset a cell lacking a value would take over the
  // last one's.
  cell_.value.clear();
  cell_.inlineText.clear();
  cell_.hasValue = cell_.hasInline = false;
  while (xml_.NextChild()) {
    if (xml_.Name() == "v" && !cell_.hasValue) {
      cell_.hasValue = true;
      // Consumes everything up to the closing tag, joining text split by comments or CDATA.
      xml_.AppendText(cell_.value);
    } else if (xml_.Name() == "is" && !cell_.hasInline) {
      cell_.hasInline = true;
      cell_.inlineText = ReadStringItem(xml_);
    } else {
      xml_.SkipElement();
    }
  }
}

// Inline strings come first because their text is in <is>, not <v>. A missing, "n" or unknown type
// falls through to Number.
CellValue SheetReader::ReadCellValue() {
  const std::string& type = cell_.type;
  if (type == "inlineStr")
    return cell_.hasInline ? CellValue(std::move(cell_.inlineText)) : CellValue();
  if (!cell_.hasValue) return {};
  const std::string& text = cell_.value;
  if (type == "s") return SharedString();
  // Formula text, error codes such as #DIV/0! and ISO dates are all kept as the text written.
  if (type == "str" || type == "e" || type == "d") return text;
  if (type == "b") return text == "1" || text == "true";
  // Stands after the text types, where empty is a value; for a number it means an empty cell, not
  // a parse failure.
  if (text.empty()) return {};
  return Number();
}

CellValue SheetReader::SharedString() const {
  // The size is made signed before subtracting: three strings allow 0 to 2, and an empty table
  // gives an upper bound of -1, which no index meets, where unsigned arithmetic would wrap to a
  // huge one.
  const auto at = ParseCount(cell_.value, 0, static_cast<long long>(sharedStrings_.size()) - 1);
  if (!at) Fail("shared string index '" + cell_.value + "' is out of range");
  return sharedStrings_[static_cast<size_t>(*at)];
}

CellValue SheetReader::Number() const {
  const auto value = ParseNumber(cell_.value);
  if (!value) Fail("'" + cell_.value + "' is not a number");
  // A style index that is no number leaves the cell a plain number.
  const auto style = ParseCount(cell_.style, 0, static_cast<long long>(dates_.byStyle.size()) - 1);
  // The cell stays a plain number if its style is out of range, such as 7 among five styles, if
  // the style shows no date, or if DateText returns nothing.
  if (style && dates_.ShowsDate(static_cast<size_t>(*style)))
    if (auto date = DateText(*value, dates_.date1904)) return *std::move(date);
  return *value;
}

}  // namespace

void ReadXlsxSheet(std::string_view xml, const std::string& partName,
                   const std::vector<std::string>& sharedStrings, const DateStyles& dates, Sheet& sheet,
                   CellBudget& budget) {
  XlsxSheetScanner scanner(xml, partName);
  if (!scanner.NextChild() || scanner.Name() != "worksheet")
    throw ReadFailure("'" + partName + "' is not a worksheet");
  SheetReader(scanner, sharedStrings, dates, sheet, budget).ReadWorksheet();
  // ReadWorksheet has consumed the closing tag by now, so only space, comments and processing
  // instructions may follow. A failure here comes after the cells were stored.
  scanner.Finish();
}

}  // namespace spreadsheet::io
