#include "platform/spreadsheet/io/TextDecoding.h"

#include "platform/text/Cp1251.h"
#include "platform/text/Utf8.h"

namespace spreadsheet::io {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Each byte of a malformed sequence becomes U+FFFD.
std::string repairedUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size();) {
    const char32_t cp = text::decodeUtf8(bytes, at);
    text::appendUtf8(out, cp == text::kInvalidCodePoint ? 0xFFFD : cp);
  }
  return out;
}

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// An unpaired surrogate or a final odd byte becomes U+FFFD; the unit after
// an unpaired high surrogate is read afresh.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  const auto unit = [&](size_t at) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return bigEndian ? (first << 8 | second) : (second << 8 | first);
  };
  std::string out;
  out.reserve(bytes.size() / 2 * 3);
  size_t at = 0;
  for (; at + 2 <= bytes.size(); at += 2) {
    char32_t cp = unit(at);
    if (isHighSurrogate(cp) && at + 4 <= bytes.size() && isLowSurrogate(unit(at + 2))) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
      at += 2;
    } else if (isHighSurrogate(cp) || isLowSurrogate(cp)) {
      cp = 0xFFFD;
    }
    text::appendUtf8(out, cp);
  }
  if (at < bytes.size()) out += kReplacement;
  return out;
}

}  // namespace

TextEncoding detectEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Bom)) return TextEncoding::Utf8;
  if (bytes.starts_with(kUtf16LeBom)) return TextEncoding::Utf16Le;
  if (bytes.starts_with(kUtf16BeBom)) return TextEncoding::Utf16Be;
  return text::isValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1251;
}

std::string decodeToUtf8(std::string_view bytes) {
  switch (detectEncoding(bytes)) {
    case TextEncoding::Utf8:
      if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
      if (!text::isValidUtf8(bytes)) return repairedUtf8(bytes);
      return std::string(bytes);
    case TextEncoding::Utf16Le:
      return utf16ToUtf8(bytes.substr(kUtf16LeBom.size()), false);
    case TextEncoding::Utf16Be:
      return utf16ToUtf8(bytes.substr(kUtf16BeBom.size()), true);
    case TextEncoding::Windows1251:
      return text::cp1251ToUtf8(bytes);
  }
  return {};
}

}  // namespace spreadsheet::io
