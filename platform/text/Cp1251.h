#pragma once
// Windows-1251, the code page of the exchange's command files, to and from
// UTF-8.
#include <string>
#include <string_view>

namespace text {

// A character with no Windows-1251 form, or a malformed UTF-8 byte, becomes "?".
std::string Utf8ToCp1251(std::string_view utf8);

// Byte 0x98, unassigned in the code page, maps to U+0098 so that every byte
// survives a round trip.
std::string Cp1251ToUtf8(std::string_view bytes);

}  // namespace text
