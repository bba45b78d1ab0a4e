/*
 * Parses numbers out of text, giving nullopt instead of a partial result when anything is left
 * over. Both parsers drop surrounding blanks first. ParseNumber tries the short digit-only path
 * before the general one, while ParseCount takes whole numbers within the caller's range.
 */
#include "platform/spreadsheet/io/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace spreadsheet::io {
namespace {

std::string_view Trimmed(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Up to 15 decimal digits and nothing else: a whole number that a double holds
// exactly, as most numbers in a sheet are, read without from_chars.
std::optional<double> ShortWholeNumber(std::string_view text) {
  // Fifteen digits stay below 2^53, so the conversion to double is exact and value cannot
  // overflow.
  if (text.empty() || text.size() > 15) return std::nullopt;
  int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return static_cast<double>(value);
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
  text = Trimmed(text);
  // from_chars does not accept a leading plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  if (const auto whole = ShortWholeNumber(text)) return whole;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan", which the isfinite test turns away.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<long long> ParseCount(std::string_view text, long long min, long long max) {
  text = Trimmed(text);
  // A digit must come first, so "-5" is refused even when min is negative. Values outside min to
  // max give nullopt and are not clamped.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
    return std::nullopt;
  return value;
}

}  // namespace spreadsheet::io
