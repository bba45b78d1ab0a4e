/*
 * Turns the raw text of an XML part into plain UTF-8. AppendCharData scans it once and hands what
 * lies between '&' and ';' to Resolve, which knows the five named entities and passes numeric
 * references on to CharacterReference. A failure comes back as kNoCodePoint and becomes the
 * returned reason; by then out already holds the text decoded before the bad reference.
 */
#include "platform/spreadsheet/io/XmlCharData.h"

#include "platform/text/Utf8.h"

namespace spreadsheet::io {
namespace {

// Lies above 0x10FFFF, so it cannot equal a code point that CharacterReference accepts.
constexpr char32_t kNoCodePoint = 0xFFFFFFFF;

int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#65" or "#x41" to its code point; kNoCodePoint when it names none.
char32_t CharacterReference(std::string_view ref) {
  const int base = ref.starts_with("#x") ? 16 : 10;
  const std::string_view digits = ref.substr(base == 16 ? 2 : 1);
  if (digits.empty()) return kNoCodePoint;
  char32_t value = 0;
  for (const char c : digits) {
    const int digit = DigitValue(c, base);
    // Stopping past the Unicode range also keeps the sum from overflowing.
    if (digit < 0 || value > 0x10FFFF) return kNoCodePoint;
    // For "#x41" the value goes 0, 4, then 4 * 16 + 1 = 65, which is 'A'.
    value = value * base + static_cast<char32_t>(digit);
  }
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (value == 0 || surrogate || value > 0x10FFFF) return kNoCodePoint;
  return value;
}

// The character a reference between '&' and ';' stands for.
char32_t Resolve(std::string_view ref) {
  if (ref == "lt") return '<';
  if (ref == "gt") return '>';
  if (ref == "amp") return '&';
  if (ref == "quot") return '"';
  if (ref == "apos") return '\'';
  if (ref.starts_with('#')) return CharacterReference(ref);
  return kNoCodePoint;
}

std::string Shown(std::string_view ref) {
  constexpr size_t kShown = 16;
  return ref.size() > kShown ? std::string(ref.substr(0, kShown)) + "..." : std::string(ref);
}

}  // namespace

std::string AppendCharData(std::string_view raw, bool attribute, std::string& out) {
  for (size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '&') {
      // Each '&' either ends the scan or consumes up to its ';': linear.
      const size_t semi = raw.find(';', i + 1);
      if (semi == std::string_view::npos)
        return "'&' without ';' in '&" + Shown(raw.substr(i + 1)) + "'";
      const std::string_view ref = raw.substr(i + 1, semi - i - 1);
      const char32_t cp = Resolve(ref);
      if (cp == kNoCodePoint) return "unknown entity or bad reference '&" + Shown(ref) + ";'";
      // A decoded character is appended untouched, so "&#10;" stays a line feed even in an
      // attribute, where a literal one becomes a space.
      text::AppendUtf8(out, cp);
      i = semi;
    } else if (c == '\r') {
      // Stepping onto the '\n' makes "\r\n" give one line end instead of two.
      if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
      out += attribute ? ' ' : '\n';
    } else if (attribute && (c == '\n' || c == '\t')) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return {};
}

}  // namespace spreadsheet::io
