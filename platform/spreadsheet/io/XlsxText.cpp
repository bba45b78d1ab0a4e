#include "platform/spreadsheet/io/XlsxText.h"

#include <cctype>

#include "platform/spreadsheet/io/SafeXml.h"
#include "platform/text/Utf8.h"

namespace spreadsheet::io {
namespace {

bool isHex4(const std::string& text, size_t at) {
  if (at + 4 > text.size()) return false;
  for (size_t i = at; i < at + 4; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

}  // namespace

std::string decodeOoxmlEscapes(const std::string& text) {
  if (text.find("_x") == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && isHex4(text, i + 2) &&
        text[i + 6] == '_') {
      text::appendUtf8(out, static_cast<unsigned>(std::stoul(text.substr(i + 2, 4), nullptr, 16)));
      i += 6;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string stringItemText(pugi::xml_node item) {
  std::string text;
  for (pugi::xml_node part = item.first_child(); part; part = part.next_sibling()) {
    if (isElement(part, "t")) {
      text += part.text().get();
    } else if (isElement(part, "r")) {
      for (pugi::xml_node t = part.first_child(); t; t = t.next_sibling())
        if (isElement(t, "t")) text += t.text().get();
    }
  }
  return decodeOoxmlEscapes(text);
}

std::vector<std::string> readSharedStrings(pugi::xml_node sst) {
  std::vector<std::string> strings;
  for (pugi::xml_node si = sst.first_child(); si; si = si.next_sibling())
    if (isElement(si, "si")) strings.push_back(stringItemText(si));
  return strings;
}

}  // namespace spreadsheet::io
