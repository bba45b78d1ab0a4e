#include "platform/spreadsheet/io/OdsReader.h"

#include <algorithm>

#include "platform/spreadsheet/io/NumberText.h"
#include "platform/spreadsheet/io/OdsText.h"
#include "platform/spreadsheet/io/ReadFailure.h"
#include "platform/spreadsheet/io/SafeXml.h"

namespace spreadsheet::io {
namespace {

constexpr const char* kSpreadsheetMime = "application/vnd.oasis.opendocument.spreadsheet";
constexpr long long kMaxRepeat = 1LL << 40;

struct TableContext {
  Sheet& sheet;
  CellBudget& budget;
  const ReadLimits& limits;

  [[noreturn]] void fail(const std::string& what) const {
    throw ReadFailure("sheet '" + sheet.name() + "': " + what);
  }
};

// Equal cells side by side, stored as one run.
struct CellRun {
  int64_t column;
  int64_t count;
  CellValue value;
};

const char* officeAttribute(pugi::xml_node node, const char* name) {
  const pugi::xml_attribute attr = node.attribute((std::string("office:") + name).c_str());
  return attr ? attr.value() : localAttribute(node, name).value();
}

CellValue number(const TableContext& ctx, const char* text) {
  const auto value = parseNumber(text);
  if (!value) {
    std::string reason = "'";
    reason.append(text).append("' is not a number");
    ctx.fail(reason);
  }
  return *value;
}

CellValue cellValue(const TableContext& ctx, pugi::xml_node cell) {
  const std::string_view type = officeAttribute(cell, "value-type");
  if (type == "float" || type == "percentage" || type == "currency")
    return number(ctx, officeAttribute(cell, "value"));
  if (type == "boolean") return std::string_view(officeAttribute(cell, "boolean-value")) == "true";
  if (type == "date") return std::string(officeAttribute(cell, "date-value"));
  if (type == "string" && *officeAttribute(cell, "string-value"))
    return std::string(officeAttribute(cell, "string-value"));
  if (type == "string" || type == "time")
    return odsCellText(cell, ctx.limits.maxCellTextBytes);
  return {};
}

long long repeatCount(const TableContext& ctx, pugi::xml_node node, const char* attribute) {
  const pugi::xml_attribute attr = localAttribute(node, attribute);
  if (!attr) return 1;
  const auto count = parseCount(attr.value(), 1, kMaxRepeat);
  if (!count) ctx.fail(std::string(attribute) + " '" + attr.value() + "' is not valid");
  return *count;
}

std::vector<CellRun> rowRuns(const TableContext& ctx, pugi::xml_node row) {
  std::vector<CellRun> runs;
  int64_t column = 1;
  for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
    if (!isElement(cell, "table-cell") && !isElement(cell, "covered-table-cell")) continue;
    const long long count = repeatCount(ctx, cell, "number-columns-repeated");
    CellValue value = cellValue(ctx, cell);
    if (!std::holds_alternative<std::monostate>(value)) {
      if (column + count - 1 > kMaxColumns) ctx.fail("a row has more than 16384 columns");
      runs.push_back({column, count, std::move(value)});
    }
    // Empty runs only move the cursor; clamping keeps it from overflowing.
    column = std::min<int64_t>(column + count, kMaxColumns + 1);
  }
  return runs;
}

// Stores a row `repeat` times from `rowAt`; returns the row after it.
int64_t storeRow(const TableContext& ctx, const std::vector<CellRun>& runs, int64_t rowAt,
                 long long repeat) {
  if (runs.empty()) return std::min<int64_t>(rowAt + repeat, kMaxRows + 1);
  if (rowAt + repeat - 1 > kMaxRows) ctx.fail("more than 1048576 rows");
  uint64_t cells = 0, text = 0;
  for (const CellRun& run : runs) {
    cells += static_cast<uint64_t>(run.count);
    text += static_cast<uint64_t>(run.count) * textSize(run.value);
  }
  ctx.budget.reserve(cells * static_cast<uint64_t>(repeat), text * static_cast<uint64_t>(repeat));
  for (long long r = 0; r < repeat; ++r)
    for (const CellRun& run : runs)
      for (int64_t c = 0; c < run.count; ++c)
        CellBudget::storeReserved(ctx.sheet, rowAt + r, run.column + c, run.value);
  return rowAt + repeat;
}

bool isRowGroup(pugi::xml_node node) {
  return isElement(node, "table-row-group") || isElement(node, "table-header-rows") ||
         isElement(node, "table-rows");
}

// Walks rows in document order, through nested row groups, without recursion.
void readTable(const TableContext& ctx, pugi::xml_node table) {
  int64_t rowAt = 1;
  pugi::xml_node node = table.first_child();
  while (node) {
    if (isElement(node, "table-row")) {
      const long long repeat = repeatCount(ctx, node, "number-rows-repeated");
      rowAt = storeRow(ctx, rowRuns(ctx, node), rowAt, repeat);
    } else if (isRowGroup(node) && node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != table && !node.next_sibling()) node = node.parent();
    if (node == table) break;
    node = node.next_sibling();
  }
}

}  // namespace

bool isOdsPackage(ZipArchive& zip) {
  if (!zip.contains("content.xml")) return false;
  if (!zip.contains("mimetype")) return true;
  return zip.readEntry("mimetype", 256).rfind(kSpreadsheetMime, 0) == 0;
}

void readOds(ZipArchive& zip, Workbook& book, CellBudget& budget, const ReadLimits& limits) {
  if (!isOdsPackage(zip)) throw ReadFailure("not an OpenDocument spreadsheet");
  XmlDocument doc(zip.readEntry("content.xml", limits.maxPartBytes), "content.xml");
  const pugi::xml_node body = childElement(childElement(doc.root(), "body"), "spreadsheet");
  if (!body) throw ReadFailure("not an OpenDocument spreadsheet");
  for (pugi::xml_node table = body.first_child(); table; table = table.next_sibling()) {
    if (!isElement(table, "table")) continue;
    if (book.sheets().size() >= limits.maxSheets)
      throw ReadFailure("more than " + std::to_string(limits.maxSheets) + " sheets");
    Sheet& sheet = book.addSheet(localAttribute(table, "name").value());
    readTable({sheet, budget, limits}, table);
  }
  if (book.sheets().empty()) throw ReadFailure("the spreadsheet has no sheets");
}

}  // namespace spreadsheet::io
