#pragma once
// The text shown in an OpenDocument table cell.
#include <pugixml.hpp>

#include <cstdint>
#include <string>

namespace spreadsheet::io {

// The cell's <text:p> paragraphs joined with "\n": spans and links give
// their text, <text:s> its spaces, <text:tab> a tab, <text:line-break> a
// line feed; annotations are left out. Throws ReadFailure past `cap` bytes.
std::string OdsCellText(pugi::xml_node cell, uint64_t cap);

}  // namespace spreadsheet::io
