/*
 * Recognises a sheet of links by its titles alone and reads numbers out of its counter cells.
 * FindLinkTable gives the LinkTable whose bounds CounterSums then relies on, and IsComparisonBook
 * uses the same search on a single sheet. Positions here count from 0, while the sheet is asked
 * from 1.
 */
#include "results/LinkTable.h"

#include <algorithm>

namespace results {

namespace {

bool Filled(const std::optional<spreadsheet::Cell>& cell) {
  return cell && !std::holds_alternative<std::monostate>(cell->value) &&
         !(std::holds_alternative<std::string>(cell->value) && std::get<std::string>(cell->value).empty());
}

}  // namespace

bool HoldsText(const spreadsheet::Sheet& sheet, int row, int column, std::string_view text) {
  const std::optional<spreadsheet::CellContent> cell = sheet.Content(row + 1, column + 1);
  return cell && cell->kind == spreadsheet::CellKind::Text && cell->text == text;
}

std::optional<LinkTable> FindLinkTable(const spreadsheet::Sheet& sheet) {
  // The counter table's title row is tried first, so a sheet with matching titles in both rows is
  // read as a table of counters.
  for (const int row : {layout::kTitleRow - 1, layout::kGoneTitleRow - 1}) {
    if (!HoldsText(sheet, row, LinkTable::kDirectionColumn, layout::kDirectionTitle) ||
        !HoldsText(sheet, row, LinkTable::kLinkColumn, layout::kLinkTitle))
      continue;
    LinkTable table;
    table.titleRow = row;
    table.list = row == layout::kGoneTitleRow - 1;
    // Counting stops at the first blank title: with C, D and E titled and F blank it gives 3, even
    // if G has a title.
    while (Filled(sheet.Find(row + 1, LinkTable::kFirstCounterColumn + table.counterColumns + 1)))
      ++table.counterColumns;
    return table;
  }
  return std::nullopt;
}

std::optional<double> CounterNumber(const spreadsheet::CellValue& value) {
  if (const auto* number = std::get_if<double>(&value)) return *number;
  const auto* text = std::get_if<std::string>(&value);
  if (!text) return std::nullopt;
  const std::optional<long long> parsed = layout::CounterNumber(*text);
  return parsed ? std::optional<double>(static_cast<double>(*parsed)) : std::nullopt;
}

std::vector<std::optional<double>> CounterSums(const spreadsheet::Sheet& sheet, const LinkTable& table) {
  // LastRow() entries let row N land at N - 1. The floor of 0 keeps a negative value from turning
  // into a huge size.
  std::vector<std::optional<double>> sums(static_cast<size_t>(std::max(sheet.LastRow(), 0)));
  const int lastCounter = LinkTable::kFirstCounterColumn + table.counterColumns;  // one past, from 0
  for (const auto& [row, cells] : sheet.Rows()) {
    if (row - 1 < table.FirstLinkRow()) continue;
    double sum = 0;
    for (const auto& [column, cell] : cells) {
      if (column - 1 < LinkTable::kFirstCounterColumn || column - 1 >= lastCounter) continue;
      if (const std::optional<double> number = CounterNumber(cell.value)) sum += *number;
    }
    // A row with cells but no numbers gets 0 rather than nothing; "7", a marker and "-3" give 4.
    sums[static_cast<size_t>(row - 1)] = sum;
  }
  return sums;
}

bool IsComparisonBook(const spreadsheet::Workbook& book) {
  // A kind that is present settles the answer either way; the sheets are looked at only when there
  // is none.
  if (const std::string* kind = book.CustomProperty(std::string(layout::kKindProperty)))
    return *kind == layout::kComparisonKind;
  const std::optional<size_t> gone = book.SheetIndex(std::string(layout::kGoneSheetName));
  if (!gone) return false;
  const std::optional<LinkTable> table = FindLinkTable(*book.Sheets()[*gone]);
  // The sheet's name is not enough: it must also have its titles where the list keeps them.
  return table && table->list;
}

}  // namespace results
