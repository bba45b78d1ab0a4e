#include "platform/spreadsheet/io/StoredCell.h"

#include <xlsxwriter.h>

#include <cmath>

#include "platform/spreadsheet/io/XlsxBook.h"

namespace spreadsheet::io {
namespace {

// The most characters a cell holds; libxlsxwriter refuses longer texts.
constexpr size_t kMaxCellCharacters = 32767;

// Characters, counted as libxlsxwriter counts them: bytes that do not
// continue a UTF-8 sequence.
size_t Utf8Length(std::string_view text) {
  size_t length = 0;
  for (const char c : text) length += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return length;
}

std::optional<StoredXmlCell> BlankOrNothing(bool hasFormat) {
  if (!hasFormat) return std::nullopt;
  return StoredXmlCell{};
}

}  // namespace

std::optional<StoredXmlCell> StoredCellOf(const CellContent& cell, bool hasFormat, TextBuffers& buffers) {
  switch (cell.kind) {
    case CellKind::Text: {
      std::string_view text = RepairedCellText(cell.text, buffers);
      // libxlsxwriter is handed a C string: it ends at the first NUL.
      text = text.substr(0, text.find('\0'));
      if (text.empty()) return BlankOrNothing(hasFormat);
      if (Utf8Length(text) > kMaxCellCharacters) Check(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED);
      return StoredXmlCell{.kind = StoredXmlCell::Kind::Text, .text = text};
    }
    case CellKind::Number:
      // The file format has no way to store these; writing one corrupts the sheet.
      if (!std::isfinite(cell.number)) throw SaveFailure{"A cell holds a number that is not finite."};
      return StoredXmlCell{.kind = StoredXmlCell::Kind::Number, .text = {}, .number = cell.number};
    case CellKind::Bool:
      return StoredXmlCell{.kind = StoredXmlCell::Kind::Bool, .text = {}, .number = 0, .flag = cell.flag};
    case CellKind::Empty: break;
  }
  return BlankOrNothing(hasFormat);
}

}  // namespace spreadsheet::io
