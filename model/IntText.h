#pragma once
// Text to integer and back, with the rules of the classic conversion the
// printout was read with.
//
// Accepted: leading blanks (spaces, tabs), an optional sign (+ or -), then
// decimal digits, or hexadecimal digits after "$", "0x" or "0X" (so "$1F",
// "-0x1F" are 31 and -31). Nothing may follow the digits, not even a blank.
// Values outside int32_t fail, hexadecimal ones included ("$FFFFFFFF" is not -1).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class ConvertError : public std::runtime_error {
 public:
  explicit ConvertError(const std::string& text);
};

// Throws ConvertError: "'<text>' is not a valid integer value", a text of
// over 64 characters cut to its first 64 and "…".
int32_t StrToInt(const std::string& text);

// The same rules without throwing; value is left alone on failure.
bool TryStrToInt(std::string_view text, int32_t& value);

std::string IntToStr(int32_t value);
