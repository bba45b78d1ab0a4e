#pragma once
// Numbers written as text inside files: XML attributes and csv fields.
#include <optional>
#include <string_view>

namespace spreadsheet::io {

// A finite number in the "C" locale form ("-1.5", "2E3"); nullopt otherwise.
std::optional<double> ParseNumber(std::string_view text);
// A whole number in [min, max] made of digits only; nullopt otherwise.
std::optional<long long> ParseCount(std::string_view text, long long min, long long max);

}  // namespace spreadsheet::io
