/*
 * Splits a chart's cell reference into a sheet name and a span of cells. SheetName takes the name
 * and sets end to the position of the '!'; ParseSheetRange hands what follows to ParseA1Span, and
 * a failure of either gives nullopt.
 */
#include "platform/spreadsheet/model/Chart.h"

namespace spreadsheet {

namespace {

// The sheet's name before the '!', unquoted; nullopt when there is none.
std::optional<std::string> SheetName(std::string_view reference, size_t& end) {
  std::string name;
  if (reference.empty()) return std::nullopt;
  if (reference.front() != '\'') {
    end = reference.find('!');
    // A '!' at the very start would mean an empty name.
    if (end == std::string_view::npos || end == 0) return std::nullopt;
    return std::string(reference.substr(0, end));
  }
  for (size_t i = 1; i < reference.size(); ++i) {
    if (reference[i] != '\'') {
      name += reference[i];
    } else if (i + 1 < reference.size() && reference[i + 1] == '\'') {
      name += '\'';
      ++i;
    } else {
      // In "'It''s'!B2" the quotes at 3 and 4 give one ', the quote at 6 closes the name, and end
      // becomes 7, the '!'.
      end = i + 1;
      if (end >= reference.size() || reference[end] != '!' || name.empty()) return std::nullopt;
      return name;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<SheetRange> ParseSheetRange(std::string_view reference) {
  if (!reference.empty() && reference.front() == '=') reference.remove_prefix(1);
  size_t bang = 0;
  std::optional<std::string> sheet = SheetName(reference, bang);
  if (!sheet) return std::nullopt;
  const std::optional<text::A1Span> cells = text::ParseA1Span(reference.substr(bang + 1));
  if (!cells) return std::nullopt;
  return SheetRange{std::move(*sheet), cells->first, cells->last};
}

}  // namespace spreadsheet
