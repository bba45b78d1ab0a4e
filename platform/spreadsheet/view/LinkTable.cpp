/*
 * Recognizes a sheet's link table by its two title texts and reads the counters beside the links.
 * FindLinkTable gives the LinkTable that WrittenHighlighted and CounterSums work from, and both
 * judge a counter's value through CounterNumber. Rows and columns count from 0 here but from 1 in
 * the sheet, so a lookup adds one and a key read from the sheet loses one.
 */
#include "platform/spreadsheet/view/LinkTable.h"

#include <charconv>

namespace spreadsheet::view {

namespace {

bool HoldsText(const spreadsheet::Sheet& sheet, int row, int column, const char* text) {
  const spreadsheet::Cell* cell = sheet.find(row + 1, column + 1);
  const auto* held = cell ? std::get_if<std::string>(&cell->value) : nullptr;
  return held && *held == text;
}

bool Filled(const spreadsheet::Cell* cell) {
  return cell && !std::holds_alternative<std::monostate>(cell->value) &&
         !(std::holds_alternative<std::string>(cell->value) && std::get<std::string>(cell->value).empty());
}

}  // namespace

std::optional<LinkTable> FindLinkTable(const spreadsheet::Sheet& sheet) {
  // Row 3 is tried before row 1, so a sheet with the titles in both is read as a table of
  // counters.
  for (const int row : {2, 0}) {
    if (!HoldsText(sheet, row, LinkTable::kDirectionColumn, "Направление") ||
        !HoldsText(sheet, row, LinkTable::kLinkColumn, "LTG"))
      continue;
    LinkTable table;
    table.titleRow = row;
    table.list = row == 0;
    // The count stops at the first empty title: titles in C, D and F give 2 counters.
    while (Filled(sheet.find(row + 1, LinkTable::kFirstCounterColumn + table.counterColumns + 1)))
      ++table.counterColumns;
    return table;
  }
  return std::nullopt;
}

std::optional<double> CounterNumber(const spreadsheet::CellValue& value) {
  if (const auto* number = std::get_if<double>(&value)) return *number;
  const auto* text = std::get_if<std::string>(&value);
  if (!text || text->empty()) return std::nullopt;
  long long parsed = 0;
  const char* end = text->data() + text->size();
  // The whole text must be a number that fits: "1.5" stops early at the point, and too long a
  // number sets the error.
  const auto [stop, error] = std::from_chars(text->data(), end, parsed);
  if (error != std::errc() || stop != end) return std::nullopt;
  return static_cast<double>(parsed);
}

bool WrittenHighlighted(const std::string& text, int column, const LinkTable& table, Alarm alarm) {
  // Tested before the list is ruled out, so an unread LTG is highlighted in a list too.
  if (text == "err") return column >= LinkTable::kLinkColumn;
  if (table.list || column < LinkTable::kFirstCounterColumn ||
      column >= LinkTable::kFirstCounterColumn + table.counterColumns || text.empty())
    return false;
  if (alarm == Alarm::NotZero) return text != "0";
  // Under Rise "3" is highlighted, while "0", "-3" and a text that is no number are not.
  const std::optional<double> number = CounterNumber(spreadsheet::CellValue(text));
  return number && *number > 0;
}

std::vector<double> CounterSums(const spreadsheet::Sheet& sheet, const LinkTable& table) {
  std::vector<double> sums(static_cast<size_t>(std::max(sheet.lastRow(), 0)), 0.0);
  const int lastCounter = LinkTable::kFirstCounterColumn + table.counterColumns;  // one past, from 0
  for (const auto& [row, cells] : sheet.rows()) {
    // With titles in row 3 the first link is the sheet's row 4, held at index 3.
    if (row - 1 < table.firstLinkRow()) continue;
    double sum = 0;
    for (const auto& [column, cell] : cells) {
      if (column - 1 < LinkTable::kFirstCounterColumn || column - 1 >= lastCounter) continue;
      if (const std::optional<double> number = CounterNumber(cell.value)) sum += *number;
    }
    sums[static_cast<size_t>(row - 1)] = sum;
  }
  return sums;
}

}  // namespace spreadsheet::view
