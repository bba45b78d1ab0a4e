/*
 * Converts cell coordinates to A1 text and back. A chart reference is built on FormatA1, with the
 * dollar signs put in afterwards, and a span is parsed by handing each side of its colon to
 * ParseA1. Parsing checks the sheet's bounds; formatting does not.
 */
#include "platform/text/A1.h"

namespace text {

namespace {

// "$AS$10": the cell, fixed, as a chart's reference spells it.
std::string FormatAbsoluteA1(int32_t row, int32_t column) {
  const std::string a1 = FormatA1(row, column);
  const size_t digits = a1.find_first_of("-0123456789");
  std::string absolute = "$";
  absolute.append(a1, 0, digits).append("$").append(a1, digits);
  return absolute;
}

}  // namespace

std::string FormatA1(int32_t row, int32_t column) {
  // Filled from the end: the row's last digit first, then the letters.
  char buffer[24];
  char* const end = buffer + sizeof buffer;
  char* at = end;
  // Negated as unsigned, because the smallest int32_t has no positive counterpart.
  uint32_t r = row < 0 ? 0u - static_cast<uint32_t>(row) : static_cast<uint32_t>(row);
  do {
    *--at = static_cast<char>('0' + r % 10);
    r /= 10;
  } while (r > 0);
  if (row < 0) *--at = '-';
  // Letters are digits 1 to 26 with no zero, hence the c - 1: 45 gives 44 % 26 = 18, S, then 44 /
  // 26 = 1, A, so "AS".
  for (int32_t c = column; c > 0; c = (c - 1) / 26) *--at = static_cast<char>('A' + (c - 1) % 26);
  return std::string(at, end);
}

std::string FormatSheetReference(std::string_view sheet, A1Cell first, A1Cell last) {
  std::string reference = "='";
  for (const char c : sheet) {
    reference += c;
    if (c == '\'') reference += c;
  }
  reference.append("'!").append(FormatAbsoluteA1(first.row, first.column)).append(":");
  return reference.append(FormatAbsoluteA1(last.row, last.column));
}

std::optional<A1Span> ParseA1Span(std::string_view text) {
  const size_t colon = text.find(':');
  const std::optional<A1Cell> first = ParseA1(text.substr(0, colon));
  // A second colon ends up in this part, and ParseA1 refuses it.
  const std::optional<A1Cell> last = colon == std::string_view::npos ? first : ParseA1(text.substr(colon + 1));
  if (!first || !last) return std::nullopt;
  return A1Span{*first, *last};
}

std::optional<A1Cell> ParseA1(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '$') ++i;
  int32_t column = 0;
  size_t letters = 0;
  for (; i < text.size(); ++i, ++letters) {
    const char c = text[i];
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper < 'A' || upper > 'Z') break;
    // Stopping at a fourth letter, as at an eighth digit below, keeps the number from overflowing
    // before the range check.
    if (letters == 3) return std::nullopt;
    column = column * 26 + (upper - 'A' + 1);
  }
  if (letters == 0) return std::nullopt;
  if (i < text.size() && text[i] == '$') ++i;
  int32_t row = 0;
  size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    if (digits == 7) return std::nullopt;
    row = row * 10 + (text[i] - '0');
  }
  if (digits == 0 || i != text.size()) return std::nullopt;
  if (row < 1 || row > kSheetRows || column > kSheetColumns) return std::nullopt;
  return A1Cell{row, column};
}

}  // namespace text
