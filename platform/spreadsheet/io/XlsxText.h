#pragma once
// Texts of an xlsx workbook: string items (shared or inline) and the
// _xHHHH_ escapes that Excel writes for control characters.
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/io/XlsxSheetScanner.h"

namespace spreadsheet::io {

// Whether text holds an _xHHHH_ escape at `at`.
bool IsOoxmlEscapeAt(std::string_view text, size_t at);
// Decodes the _xHHHH_ escapes.
std::string DecodeOoxmlEscapes(std::string text);
// After the Open of a string item (<si> or <is>): its plain text, that is
// its <t>, or the <t> of each rich-text run <r> concatenated (phonetic runs
// <rPh> left out), with the escapes decoded.
std::string ReadStringItem(XlsxSheetScanner& xml);
// All items of a sharedStrings part, in order; throws ReadFailure when the
// part is not well-formed.
std::vector<std::string> ReadSharedStrings(std::string_view xml, const std::string& partName);

}  // namespace spreadsheet::io
