#pragma once
// Character data of an XML part as written between tags or in attribute
// values: the five predefined entities, character references, line ends.
#include <string>
#include <string_view>

namespace spreadsheet::io {

// Appends `raw` to `out` with references decoded and line ends normalised
// to "\n"; in an attribute value tabs and line ends become spaces. Returns
// why `raw` is malformed (an unknown entity, a bad reference), else "".
std::string AppendCharData(std::string_view raw, bool attribute, std::string& out);

}  // namespace spreadsheet::io
