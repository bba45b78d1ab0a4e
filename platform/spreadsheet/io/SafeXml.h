#pragma once
// XML parts parsed defensively (no DOCTYPE or entity declarations, UTF-8
// only), plus namespace-prefix-blind lookups: writers differ in prefixes.
#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace spreadsheet::io {

class XmlDocument {
 public:
  // Parses `text` as the part `partName` (named in errors); throws
  // ReadFailure when it is not well-formed or declares a DOCTYPE.
  XmlDocument(std::string text, const std::string& partName);
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // The document element.
  pugi::xml_node Root() const { return doc_.document_element(); }

 private:
  std::string text_;  // parsed in place: must outlive doc_
  pugi::xml_document doc_;
};

// The element or attribute name without its namespace prefix.
std::string_view LocalName(const char* name);
// Whether `node` is an element whose local name is `name`.
bool IsElement(pugi::xml_node node, std::string_view name);
// The first child element with that local name, or an empty node.
pugi::xml_node ChildElement(pugi::xml_node node, std::string_view name);
// The attribute with that local name, or an empty attribute.
pugi::xml_attribute LocalAttribute(pugi::xml_node node, std::string_view name);

}  // namespace spreadsheet::io
