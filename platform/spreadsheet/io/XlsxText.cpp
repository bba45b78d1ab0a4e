/*
 * Extracts plain text from string items by driving a forward-only scanner. Each loop must consume
 * the child that NextChild opened, by reading or skipping it, before asking for the next.
 * ReadSharedStrings leaves each item to ReadStringItem, which joins the pieces and then decodes
 * the escapes.
 */
#include "platform/spreadsheet/io/XlsxText.h"

#include <cctype>
#include <utility>

#include "platform/spreadsheet/io/ReadFailure.h"
#include "platform/text/Utf8.h"

namespace spreadsheet::io {
namespace {

// Appends the <t> children of the open element, skipping everything else.
void AppendTexts(XlsxSheetScanner& xml, std::string& out) {
  while (xml.NextChild()) {
    if (xml.Name() == "t")
      xml.AppendText(out);
    else
      xml.SkipElement();
  }
}

}  // namespace

bool IsOoxmlEscapeAt(std::string_view text, size_t at) {
  // Seven characters are needed, and `at` must not exceed the text's size, or compare throws.
  if (text.compare(at, 2, "_x") != 0 || at + 7 > text.size() || text[at + 6] != '_') return false;
  for (size_t k = at + 2; k < at + 6; ++k)
    if (!std::isxdigit(static_cast<unsigned char>(text[k]))) return false;
  return true;
}

std::string DecodeOoxmlEscapes(std::string text) {
  if (text.find("_x") == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsOoxmlEscapeAt(text, i)) {
      // The decoded character is not scanned again, so "_x005F_x0041_" becomes the literal text
      // "_x0041_".
      text::AppendUtf8(out, static_cast<char32_t>(std::stoul(text.substr(i + 2, 4), nullptr, 16)));
      i += 6;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string ReadStringItem(XlsxSheetScanner& xml) {
  std::string text;
  while (xml.NextChild()) {
    if (xml.Name() == "t")
      xml.AppendText(text);
    else if (xml.Name() == "r")
      AppendTexts(xml, text);
    else
      xml.SkipElement();
  }
  return DecodeOoxmlEscapes(std::move(text));
}

std::vector<std::string> ReadSharedStrings(std::string_view xml, const std::string& partName) {
  XlsxSheetScanner scanner(xml, partName);
  if (!scanner.NextChild() || scanner.Name() != "sst")
    throw ReadFailure("'" + partName + "' is not a shared string table");
  std::vector<std::string> strings;
  while (scanner.NextChild()) {
    // Empty items are kept too, since cells refer to strings by index.
    if (scanner.Name() == "si")
      strings.push_back(ReadStringItem(scanner));
    else
      scanner.SkipElement();
  }
  scanner.Finish();
  return strings;
}

}  // namespace spreadsheet::io
