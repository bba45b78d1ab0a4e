/*
 * Checks and parses XML, and finds elements and attributes by local name. The constructor runs its
 * byte checks before pugixml sees the text, because parsing in place rewrites the buffer. The
 * lookups accept empty nodes and return empty results, so calls can be chained and tested once at
 * the end.
 */
#include "platform/spreadsheet/io/SafeXml.h"

#include <cstring>

#include "platform/spreadsheet/io/ReadFailure.h"

namespace spreadsheet::io {
namespace {

// Only comments and CDATA may follow "<!": a DOCTYPE could declare entities.
void RejectDeclarations(const std::string& text, const std::string& partName) {
  // The raw text is scanned, so the rule holds inside comments and CDATA as well. A "<!" at the
  // very end is also refused.
  for (size_t at = text.find("<!"); at != std::string::npos; at = text.find("<!", at + 2)) {
    const char next = at + 2 < text.size() ? text[at + 2] : '\0';
    if (next != '-' && next != '[')
      throw ReadFailure("'" + partName + "': DOCTYPE and entity declarations are not allowed");
  }
}

void RejectNonUtf8(const std::string& text, const std::string& partName) {
  // UTF-16 and UTF-32 markup has zero bytes in its ASCII characters, whereas a zero byte is not
  // legal in any XML text.
  if (std::memchr(text.data(), '\0', text.size()) != nullptr)
    throw ReadFailure("'" + partName + "': only UTF-8 XML is supported");
}

}  // namespace

XmlDocument::XmlDocument(std::string text, const std::string& partName) : text_(std::move(text)) {
  RejectNonUtf8(text_, partName);
  RejectDeclarations(text_, partName);
  const size_t bom = text_.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  // parse_ws_pcdata keeps text nodes made only of whitespace; without it, a space alone between
  // two spans would vanish from a cell's text. The byte order mark is skipped, so error offsets
  // count from after it.
  const pugi::xml_parse_result result =
      doc_.load_buffer_inplace(text_.data() + bom, text_.size() - bom,
                               pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
  if (!result)
    throw ReadFailure("'" + partName + "': bad XML at byte " + std::to_string(result.offset) +
                      ": " + result.description());
  if (!doc_.document_element()) throw ReadFailure("'" + partName + "': no XML root element");
}

// The view points into `name` and lives no longer than it. "table:table-row" gives "table-row".
std::string_view LocalName(const char* name) {
  std::string_view full(name);
  const size_t colon = full.find(':');
  return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

bool IsElement(pugi::xml_node node, std::string_view name) {
  return node.type() == pugi::node_element && LocalName(node.name()) == name;
}

pugi::xml_node ChildElement(pugi::xml_node node, std::string_view name) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    if (IsElement(child, name)) return child;
  return {};
}

// With the same local name under two prefixes, the first in document order wins; callers that care
// must ask for the full name first.
pugi::xml_attribute LocalAttribute(pugi::xml_node node, std::string_view name) {
  for (pugi::xml_attribute attr = node.first_attribute(); attr; attr = attr.next_attribute())
    if (LocalName(attr.name()) == name) return attr;
  return {};
}

}  // namespace spreadsheet::io
