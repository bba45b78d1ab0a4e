#include "platform/spreadsheet/io/CellTextRepair.h"

#include "platform/spreadsheet/io/XlsxText.h"
#include "platform/text/Utf8.h"

namespace spreadsheet::io {
namespace {

// Length of the UTF-8 character at text[i] that XML may hold, or 0: besides
// malformed UTF-8, U+FFFE and U+FFFF are refused.
size_t XmlCharLength(std::string_view text, size_t i) {
  size_t end = i;
  const char32_t cp = text::DecodeUtf8(text, end);
  return cp == text::kInvalidCodePoint || cp == 0xFFFE || cp == 0xFFFF ? 0 : end - i;
}

bool IsXmlText(std::string_view text) {
  size_t i = 0;
  // Every ASCII character is one; most cells hold nothing else.
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  while (i < text.size()) {
    const size_t length = XmlCharLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

}  // namespace

std::string_view XmlSafe(std::string_view text, std::string& repaired) {
  if (IsXmlText(text)) return text;
  repaired.clear();
  for (size_t i = 0; i < text.size();) {
    const size_t length = XmlCharLength(text, i);
    if (length == 0) {
      repaired += "\xEF\xBF\xBD";
      ++i;
    } else {
      repaired.append(text, i, length);
      i += length;
    }
  }
  return repaired;
}

std::string_view LiteralEscapes(std::string_view text, std::string& escaped) {
  size_t at = text.find("_x");
  while (at != std::string::npos && !IsOoxmlEscapeAt(text, at)) at = text.find("_x", at + 1);
  if (at == std::string::npos) return text;
  escaped.assign(text, 0, at);
  for (size_t i = at; i < text.size(); ++i) {
    if (IsOoxmlEscapeAt(text, i)) escaped += "_x005F";
    escaped += text[i];
  }
  return escaped;
}

}  // namespace spreadsheet::io
