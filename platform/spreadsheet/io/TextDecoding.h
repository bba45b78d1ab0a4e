#pragma once
// Turns the bytes of a text file into UTF-8: UTF-8 with or without a BOM,
// UTF-16 with a BOM, else Windows-1251 (the code page of Russian journals).
#include <string>
#include <string_view>

namespace spreadsheet::io {

enum class TextEncoding { Utf8, Utf16Le, Utf16Be, Windows1251 };

// The encoding `bytes` are taken to be in (a BOM decides, else validity).
TextEncoding DetectEncoding(std::string_view bytes);
// `bytes` as UTF-8 without a BOM; bytes that cannot be converted become
// U+FFFD.
std::string DecodeToUtf8(std::string_view bytes);

}  // namespace spreadsheet::io
