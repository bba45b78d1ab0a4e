/*
 * Converts between text and 32-bit integers. StrToInt wraps TryStrToInt and turns its false into a
 * ConvertError, whose message quotes the start of the text.
 */
#include "model/IntText.h"

#include <charconv>

namespace {

// A cell may hold a whole page of text; the message shows where it starts.
std::string Message(const std::string& text) {
  constexpr size_t kShownCharacters = 64;
  size_t at = 0;
  // Each turn takes one UTF-8 character: its first byte, then any continuation bytes (10xxxxxx).
  // The cut thus never splits a character of valid text, and 64 Cyrillic letters are 128 bytes.
  for (size_t shown = 0; at < text.size() && shown < kShownCharacters; ++shown) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  std::string quoted = "'";
  quoted.append(text, 0, at);
  if (at < text.size()) quoted += "…";
  return quoted + "' is not a valid integer value";
}

}  // namespace

ConvertError::ConvertError(const std::string& text) : std::runtime_error(Message(text)) {}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool TryStrToInt(std::string_view text, int32_t& value) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  unsigned base = 10;
  if (i < n && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // A blank text, a lone sign, "$" or "0x" has no digits and fails here.
  if (i == n) return false;
  // The magnitude of INT32_MIN; anything larger fails in either sign.
  constexpr uint64_t limit = uint64_t{1} << 31;
  uint64_t magnitude = 0;
  for (; i < n; ++i) {
    const int d = base == 10 ? (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1)
                             : HexDigit(text[i]);
    if (d < 0) return false;
    magnitude = magnitude * base + static_cast<unsigned>(d);
    // Checked after every digit, so the magnitude stays at most 2^31 before the next
    // multiplication and 64 bits cannot overflow, however long the text.
    if (magnitude > limit) return false;
  }
  // 2^31 fits only with a minus: "-2147483648" passes, "2147483648" fails.
  if (!negative && magnitude == limit) return false;
  // Negated in 64 bits, because 2^31 itself has no int32_t value.
  value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                   : static_cast<int32_t>(magnitude);
  return true;
}

int32_t StrToInt(const std::string& text) {
  int32_t value = 0;
  if (!TryStrToInt(text, value)) throw ConvertError(text);
  return value;
}

std::string IntToStr(int32_t value) {
  // The longest value, "-2147483648", takes 11 characters, so the conversion cannot run out of
  // room.
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
