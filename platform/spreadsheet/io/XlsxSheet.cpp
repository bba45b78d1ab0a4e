#include "platform/spreadsheet/io/XlsxSheet.h"

#include "platform/spreadsheet/io/NumberText.h"
#include "platform/spreadsheet/io/ReadFailure.h"
#include "platform/spreadsheet/io/SafeXml.h"
#include "platform/spreadsheet/io/XlsxText.h"

namespace spreadsheet::io {
namespace {

struct SheetContext {
  const std::vector<std::string>& sharedStrings;
  Sheet& sheet;
  CellBudget& budget;

  [[noreturn]] void fail(const std::string& what) const {
    throw ReadFailure("sheet '" + sheet.name() + "': " + what);
  }
};

CellValue sharedString(const SheetContext& ctx, const char* index) {
  const auto at = parseCount(index, 0, static_cast<long long>(ctx.sharedStrings.size()) - 1);
  if (!at) ctx.fail("shared string index '" + std::string(index) + "' is out of range");
  return ctx.sharedStrings[static_cast<size_t>(*at)];
}

CellValue number(const SheetContext& ctx, const char* text) {
  const auto value = parseNumber(text);
  if (!value) ctx.fail("'" + std::string(text) + "' is not a number");
  return *value;
}

CellValue cellValue(const SheetContext& ctx, pugi::xml_node cell) {
  const std::string_view type = cell.attribute("t").value();
  if (type == "inlineStr") {
    const pugi::xml_node is = childElement(cell, "is");
    return is ? CellValue(stringItemText(is)) : CellValue();
  }
  const pugi::xml_node v = childElement(cell, "v");
  if (!v) return {};
  const char* text = v.text().get();
  if (type == "s") return sharedString(ctx, text);
  if (type == "str" || type == "e" || type == "d") return std::string(text);
  if (type == "b") return std::string_view(text) == "1" || std::string_view(text) == "true";
  if (*text == '\0') return {};
  return number(ctx, text);
}

// Row and column of a cell: from its reference, else right of the last one.
CellRef cellPosition(const SheetContext& ctx, pugi::xml_node cell, int32_t row,
                     int32_t lastColumn) {
  const pugi::xml_attribute ref = cell.attribute("r");
  if (!ref) {
    if (lastColumn >= kMaxColumns) ctx.fail("a row has more than 16384 columns");
    return {row, lastColumn + 1};
  }
  const auto parsed = parseCellAddress(ref.value());
  if (!parsed) ctx.fail("cell reference '" + std::string(ref.value()) + "' is not in the sheet");
  return *parsed;
}

int32_t rowNumber(const SheetContext& ctx, pugi::xml_node row, int32_t lastRow) {
  const pugi::xml_attribute r = row.attribute("r");
  if (!r) {
    if (lastRow >= kMaxRows) ctx.fail("more than 1048576 rows");
    return lastRow + 1;
  }
  const auto number = parseCount(r.value(), 1, kMaxRows);
  if (!number) ctx.fail("row number '" + std::string(r.value()) + "' is not in the sheet");
  return static_cast<int32_t>(*number);
}

void readRow(const SheetContext& ctx, pugi::xml_node row, int32_t rowAt) {
  int32_t lastColumn = 0;
  for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
    if (!isElement(cell, "c")) continue;
    const CellRef at = cellPosition(ctx, cell, rowAt, lastColumn);
    ctx.budget.store(ctx.sheet, at.row, at.column, cellValue(ctx, cell));
    rowAt = at.row;
    lastColumn = at.column;
  }
}

}  // namespace

void readXlsxSheet(pugi::xml_node root, const std::vector<std::string>& sharedStrings,
                   Sheet& sheet, CellBudget& budget) {
  const SheetContext ctx{sharedStrings, sheet, budget};
  int32_t lastRow = 0;
  const pugi::xml_node data = childElement(root, "sheetData");
  for (pugi::xml_node row = data.first_child(); row; row = row.next_sibling()) {
    if (!isElement(row, "row")) continue;
    lastRow = rowNumber(ctx, row, lastRow);
    readRow(ctx, row, lastRow);
  }
}

}  // namespace spreadsheet::io
