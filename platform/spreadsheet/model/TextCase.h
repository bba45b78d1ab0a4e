#pragma once
// Case folding of UTF-8 names, as the spreadsheet compares sheet and member
// names: ASCII and the Cyrillic letters of Russian.
#include <string>
#include <string_view>

namespace spreadsheet {

std::string FoldCase(std::string_view text);

}  // namespace spreadsheet
