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
std::string RepairedUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size();) {
    const char32_t cp = text::DecodeUtf8(bytes, at);
    text::AppendUtf8(out, cp == text::kInvalidCodePoint ? 0xFFFD : cp);
  }
  return out;
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// An unpaired surrogate or a final odd byte becomes U+FFFD; the unit after
// an unpaired high surrogate is read afresh.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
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
    if (IsHighSurrogate(cp) && at + 4 <= bytes.size() && IsLowSurrogate(unit(at + 2))) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
      at += 2;
    } else if (IsHighSurrogate(cp) || IsLowSurrogate(cp)) {
      cp = 0xFFFD;
    }
    text::AppendUtf8(out, cp);
  }
  if (at < bytes.size()) out += kReplacement;
  return out;
}

}  // namespace

TextEncoding DetectEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Bom)) return TextEncoding::Utf8;
  if (bytes.starts_with(kUtf16LeBom)) return TextEncoding::Utf16Le;
  if (bytes.starts_with(kUtf16BeBom)) return TextEncoding::Utf16Be;
  return text::IsValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1251;
}

std::string DecodeToUtf8(std::string_view bytes) {
  switch (DetectEncoding(bytes)) {
    case TextEncoding::Utf8:
      if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
      if (!text::IsValidUtf8(bytes)) return RepairedUtf8(bytes);
      return std::string(bytes);
    case TextEncoding::Utf16Le:
      return Utf16ToUtf8(bytes.substr(kUtf16LeBom.size()), false);
    case TextEncoding::Utf16Be:
      return Utf16ToUtf8(bytes.substr(kUtf16BeBom.size()), true);
    case TextEncoding::Windows1251:
      return text::Cp1251ToUtf8(bytes);
  }
  return {};
}

}  // namespace spreadsheet::io
