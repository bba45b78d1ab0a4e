#pragma once
// Texts of an xlsx workbook: the shared string table, and the escapes its
// items share with the inline strings of worksheets.
#include <pugixml.hpp>

#include <string>
#include <vector>

namespace spreadsheet::io {

// The plain text of a shared string item <si>: its <t>, or the <t> of
// each rich-text run <r> concatenated; phonetic runs <rPh> are left out.
std::string stringItemText(pugi::xml_node item);
// Decodes the _xHHHH_ escapes Excel uses for control characters.
std::string decodeOoxmlEscapes(const std::string& text);
// All items of a sharedStrings part, in order.
std::vector<std::string> readSharedStrings(pugi::xml_node sst);

}  // namespace spreadsheet::io
