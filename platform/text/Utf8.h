#pragma once
// UTF-8 encoding and validation, shared by the code-page, csv and XML
// readers and the xlsx writer.
#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// Appends the code point's UTF-8 bytes (1 to 4 of them) to out.
void AppendUtf8(std::string& out, char32_t cp);

// Length of the well-formed UTF-8 sequence at bytes[at], or 0 when it is
// malformed, overlong, a surrogate or cut off.
size_t Utf8SequenceLength(std::string_view bytes, size_t at);

// What decodeUtf8 gives for a malformed byte: no character has it.
constexpr char32_t kInvalidCodePoint = 0xFFFFFFFF;

// The character at bytes[pos], pos moved past it. A malformed sequence gives
// kInvalidCodePoint and consumes one byte, so that decoding resumes there.
char32_t DecodeUtf8(std::string_view bytes, size_t& pos);

// Whether all of bytes is well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

}  // namespace text
