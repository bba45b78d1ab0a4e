#include "platform/spreadsheet/io/TextDecoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "platform/spreadsheet/io/ReadFailure.h"
#include "platform/text/Cp1251.h"
#include "platform/text/Utf8.h"

namespace spreadsheet::io {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

class Converter {
 public:
  explicit Converter(const char* from) : cd_(iconv_open("UTF-8", from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw ReadFailure(std::string("no converter from ") + from + " to UTF-8");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of `in`, replacing each unconvertible unit of `unit` bytes.
  std::string convert(std::string_view in, size_t unit) {
    std::string out;
    char buffer[16384];
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    while (left > 0) {
      char* dst = buffer;
      size_t room = sizeof buffer;
      const size_t rc = iconv(cd_, &src, &left, &dst, &room);
      out.append(buffer, static_cast<size_t>(dst - buffer));
      if (rc != static_cast<size_t>(-1) || errno == E2BIG) continue;
      // A bad or cut-off unit: replace it and go on.
      out += kReplacement;
      const size_t skip = std::min(unit, left);
      src += skip;
      left -= skip;
    }
    return out;
  }

 private:
  iconv_t cd_;
};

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
      if (!text::isValidUtf8(bytes)) return Converter("UTF-8").convert(bytes, 1);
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
