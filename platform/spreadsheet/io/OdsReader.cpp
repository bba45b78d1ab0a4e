/*
 * Turns the content.xml of an OpenDocument package into sheets of cells. ReadOds adds a sheet for
 * each table and lets ReadTable walk its rows; RowRuns reduces a row to runs of equal cells, and
 * StoreRow writes those runs as often as the row repeats. Repeat counts can be huge, so runs are
 * expanded only after the grid limits are checked and the budget is reserved. Sheets added before
 * a failure stay in the book.
 */
#include "platform/spreadsheet/io/OdsReader.h"

#include <algorithm>

#include "platform/spreadsheet/io/NumberText.h"
#include "platform/spreadsheet/io/OdsText.h"
#include "platform/spreadsheet/io/ReadFailure.h"
#include "platform/spreadsheet/io/SafeXml.h"

namespace spreadsheet::io {
namespace {

constexpr const char* kSpreadsheetMime = "application/vnd.oasis.opendocument.spreadsheet";
// Far above the grid size, yet small enough that adding it to a row or column cursor cannot
// overflow 64 bits.
constexpr long long kMaxRepeat = 1LL << 40;

struct TableContext {
  Sheet& sheet;
  CellBudget& budget;
  const ReadLimits& limits;

  [[noreturn]] void Fail(const std::string& what) const {
    throw ReadFailure("sheet '" + sheet.Name() + "': " + what);
  }
};

// Equal cells side by side, stored as one run.
struct CellRun {
  int64_t column;
  int64_t count;
  CellValue value;
};

// The exact "office:" name goes first because an element may carry the same local name under
// another prefix, such as calcext:value-type. The fallback serves writers that use a different
// prefix; a missing attribute gives "".
const char* OfficeAttribute(pugi::xml_node node, const char* name) {
  const pugi::xml_attribute attr = node.attribute((std::string("office:") + name).c_str());
  return attr ? attr.value() : LocalAttribute(node, name).value();
}

CellValue Number(const TableContext& ctx, const char* text) {
  const auto value = ParseNumber(text);
  if (!value) {
    std::string reason = "'";
    reason.append(text).append("' is not a number");
    ctx.Fail(reason);
  }
  return *value;
}

// A string-value attribute wins over the paragraphs, and a time is kept as its shown text. A
// missing or unknown type gives an empty value, which RowRuns does not store.
CellValue ReadCellValue(const TableContext& ctx, pugi::xml_node cell) {
  const std::string_view type = OfficeAttribute(cell, "value-type");
  if (type == "float" || type == "percentage" || type == "currency")
    return Number(ctx, OfficeAttribute(cell, "value"));
  if (type == "boolean") return std::string_view(OfficeAttribute(cell, "boolean-value")) == "true";
  if (type == "date") return std::string(OfficeAttribute(cell, "date-value"));
  if (type == "string" && *OfficeAttribute(cell, "string-value"))
    return std::string(OfficeAttribute(cell, "string-value"));
  if (type == "string" || type == "time")
    return OdsCellText(cell, ctx.limits.maxCellTextBytes);
  return {};
}

long long RepeatCount(const TableContext& ctx, pugi::xml_node node, const char* attribute) {
  const pugi::xml_attribute attr = LocalAttribute(node, attribute);
  if (!attr) return 1;
  const auto count = ParseCount(attr.value(), 1, kMaxRepeat);
  if (!count) ctx.Fail(std::string(attribute) + " '" + attr.value() + "' is not valid");
  return *count;
}

// Covered cells take up columns too, so they are read like the others. A value repeated twice at
// column 3 becomes the run {3, 2} and moves the cursor to 5.
std::vector<CellRun> RowRuns(const TableContext& ctx, pugi::xml_node row) {
  std::vector<CellRun> runs;
  int64_t column = 1;
  for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
    if (!IsElement(cell, "table-cell") && !IsElement(cell, "covered-table-cell")) continue;
    const long long count = RepeatCount(ctx, cell, "number-columns-repeated");
    CellValue value = ReadCellValue(ctx, cell);
    // Only cells with a value must fit the grid; empty padding may run past its right edge.
    if (!std::holds_alternative<std::monostate>(value)) {
      if (column + count - 1 > kMaxColumns) ctx.Fail("a row has more than 16384 columns");
      runs.push_back({column, count, std::move(value)});
    }
    // Empty runs only move the cursor; clamping keeps it from overflowing.
    column = std::min<int64_t>(column + count, kMaxColumns + 1);
  }
  return runs;
}

// Stores a row `repeat` times from `rowAt`; returns the row after it.
int64_t StoreRow(const TableContext& ctx, const std::vector<CellRun>& runs, int64_t rowAt,
                 long long repeat) {
  // An empty row just moves the cursor. Clamped one past the last row, it still makes a later row
  // with values fail.
  if (runs.empty()) return std::min<int64_t>(rowAt + repeat, kMaxRows + 1);
  if (rowAt + repeat - 1 > kMaxRows) ctx.Fail("more than 1048576 rows");
  // The whole block is reserved before its first cell is stored: runs of 3 and 2 cells in a row
  // repeated 10 times reserve 50 cells, with text counted for every copy. The row and column
  // checks before this keep the products small.
  uint64_t cells = 0, text = 0;
  for (const CellRun& run : runs) {
    cells += static_cast<uint64_t>(run.count);
    text += static_cast<uint64_t>(run.count) * TextSize(run.value);
  }
  ctx.budget.reserve(cells * static_cast<uint64_t>(repeat), text * static_cast<uint64_t>(repeat));
  for (long long r = 0; r < repeat; ++r)
    for (const CellRun& run : runs)
      for (int64_t c = 0; c < run.count; ++c)
        CellBudget::StoreReserved(ctx.sheet, rowAt + r, run.column + c, run.value);
  return rowAt + repeat;
}

bool IsRowGroup(pugi::xml_node node) {
  return IsElement(node, "table-row-group") || IsElement(node, "table-header-rows") ||
         IsElement(node, "table-rows");
}

// Walks rows in document order, through nested row groups, without recursion.
void ReadTable(const TableContext& ctx, pugi::xml_node table) {
  int64_t rowAt = 1;
  pugi::xml_node node = table.first_child();
  while (node) {
    if (IsElement(node, "table-row")) {
      const long long repeat = RepeatCount(ctx, node, "number-rows-repeated");
      rowAt = StoreRow(ctx, RowRuns(ctx, node), rowAt, repeat);
    } else if (IsRowGroup(node) && node.first_child()) {
      // Rows inside a group share the cursor of the table. An empty group is not entered, since a
      // null node would end the walk early.
      node = node.first_child();
      continue;
    }
    while (node != table && !node.next_sibling()) node = node.parent();
    // The climb stops at the table itself; going on to its sibling would read the next sheet's
    // rows into this one.
    if (node == table) break;
    node = node.next_sibling();
  }
}

}  // namespace

bool IsOdsPackage(ZipArchive& zip) {
  if (!zip.Contains("content.xml")) return false;
  if (!zip.Contains("mimetype")) return true;
  // A prefix match also accepts the template type, which adds "-template" to this one.
  return zip.ReadEntry("mimetype", 256).rfind(kSpreadsheetMime, 0) == 0;
}

void ReadOds(ZipArchive& zip, Workbook& book, CellBudget& budget, const ReadLimits& limits) {
  if (!IsOdsPackage(zip)) throw ReadFailure("not an OpenDocument spreadsheet");
  XmlDocument doc(zip.ReadEntry("content.xml", limits.maxPartBytes), "content.xml");
  // ChildElement gives an empty node for an empty parent, so one check covers both levels.
  const pugi::xml_node body = ChildElement(ChildElement(doc.Root(), "body"), "spreadsheet");
  if (!body) throw ReadFailure("not an OpenDocument spreadsheet");
  for (pugi::xml_node table = body.first_child(); table; table = table.next_sibling()) {
    if (!IsElement(table, "table")) continue;
    if (book.Sheets().size() >= limits.maxSheets)
      throw ReadFailure("more than " + std::to_string(limits.maxSheets) + " sheets");
    Sheet& sheet = book.AddSheet(LocalAttribute(table, "name").value());
    ReadTable({sheet, budget, limits}, table);
  }
  if (book.Sheets().empty()) throw ReadFailure("the spreadsheet has no sheets");
}

}  // namespace spreadsheet::io
