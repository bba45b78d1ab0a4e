#pragma once
// UTF-8 encoding of one code point, shared by the code-page and XML decoders.
#include <string>

namespace text {

// Appends the code point's UTF-8 bytes (1 to 4 of them) to out.
void appendUtf8(std::string& out, char32_t cp);

}  // namespace text
