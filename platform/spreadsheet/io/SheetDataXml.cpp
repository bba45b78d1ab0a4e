/*
 * Writes cells as worksheet row XML into a buffer that is handed on whenever it is full. For each
 * cell, StartCell opens the row if needed and leaves the <c> tag open, and AddCell or AppendText
 * completes it. The buffer is handed over only between cells, so a piece never ends inside one.
 * Finish must come last, or the final row stays unclosed and the remainder is lost.
 */
#include "platform/spreadsheet/io/SheetDataXml.h"

#include <cstdio>

namespace spreadsheet::io {
namespace {

// A1 text of a cell, written backwards into the end of a stack buffer.
std::string_view CellName(int32_t row, int32_t column, char (&buffer)[24]) {
  // Row digits go in first because writing runs backwards. Letters have no zero digit, hence c -
  // 1: column 28 gives 'B', then (28 - 1) / 26 = 1 gives 'A', so row 12 reads "AB12". The view
  // points into `buffer`.
  char* at = buffer + sizeof buffer;
  for (uint32_t r = static_cast<uint32_t>(row); r != 0; r /= 10) *--at = static_cast<char>('0' + r % 10);
  for (uint32_t c = static_cast<uint32_t>(column); c != 0; c = (c - 1) / 26)
    *--at = static_cast<char>('A' + (c - 1) % 26);
  return std::string_view(at, static_cast<size_t>(buffer + sizeof buffer - at));
}

void AppendNumber(std::string& out, uint64_t value) {
  char digits[24];
  char* at = digits + sizeof digits;
  // The do loop makes 0 come out as "0"; 24 characters hold any 64-bit value, which has at most 20
  // digits.
  do *--at = static_cast<char>('0' + value % 10);
  while ((value /= 10) != 0);
  out.append(at, static_cast<size_t>(digits + sizeof digits - at));
}

// C's isspace in the "C" locale, which libxlsxwriter tests the escaped text's
// ends with.
bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsEscapedControl(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n'; }

}  // namespace

void AppendEscapedCellText(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  size_t plainFrom = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Every character that needs an escape is at or below '>', so most letters and all multi-byte
    // UTF-8 bytes leave here.
    if (c > '>') continue;
    const char* escape = nullptr;
    if (c == '&') escape = "&amp;";
    else if (c == '<') escape = "&lt;";
    else if (c == '>') escape = "&gt;";
    else if (!IsEscapedControl(c)) continue;
    // Unescaped stretches are copied in one go: "a<b" appends "a", then "&lt;", and "b" after the
    // loop.
    out.append(text, plainFrom, i - plainFrom);
    plainFrom = i + 1;
    if (escape) {
      out += escape;
    } else {
      // A carriage return, 0x0D, becomes "_x000D_".
      const char hex[] = {'_', 'x', '0', '0', kHex[c >> 4], kHex[c & 0xF], '_'};
      out.append(hex, sizeof hex);
    }
  }
  out.append(text, plainFrom, text.size() - plainFrom);
}

SheetDataXml::SheetDataXml(std::function<void(std::string_view)> take) : take_(std::move(take)) {
  // The spare room lets the cell that crosses the limit usually fit without a reallocation.
  piece_.reserve(kPieceBytes + 1024);
}

void SheetDataXml::AddCell(int32_t row, int32_t column, const StoredXmlCell& cell, uint32_t styleIndex) {
  StartCell(row, column, styleIndex);
  switch (cell.kind) {
    case StoredXmlCell::Kind::Text: AppendText(cell.text); break;
    case StoredXmlCell::Kind::Number: {
      char digits[40];
      const int length = std::snprintf(digits, sizeof digits, "%.16G", cell.number);
      piece_ += "><v>";
      piece_.append(digits, static_cast<size_t>(length));
      piece_ += "</v></c>";
      break;
    }
    case StoredXmlCell::Kind::Bool: piece_ += cell.flag ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>"; break;
    case StoredXmlCell::Kind::Blank: piece_ += "/>"; break;
  }
  if (piece_.size() >= kPieceBytes) Spill();
}

void SheetDataXml::Finish() {
  if (row_ != 0) piece_ += "</row>";
  if (!piece_.empty()) take_(piece_);
  piece_.clear();
}

void SheetDataXml::StartCell(int32_t row, int32_t column, uint32_t styleIndex) {
  // Rows must not come back once left, since that would open a second <row> with the same number.
  // Zero in row_ means no row is open yet.
  if (row != row_) {
    if (row_ != 0) piece_ += "</row>";
    piece_ += "<row r=\"";
    AppendNumber(piece_, static_cast<uint64_t>(row));
    piece_ += "\">";
    row_ = row;
  }
  char buffer[24];
  piece_ += "<c r=\"";
  piece_ += CellName(row, column, buffer);
  piece_ += '"';
  if (styleIndex != 0) {
    piece_ += " s=\"";
    AppendNumber(piece_, styleIndex);
    piece_ += '"';
  }
}

void SheetDataXml::AppendText(std::string_view text) {
  piece_ += " t=\"inlineStr\"><is><t>";
  const size_t textStart = piece_.size();
  AppendEscapedCellText(piece_, text);
  // Without the attribute, readers may drop outer whitespace. textStart - 1 is the '>' of "<t>",
  // so the insertion lands inside the tag. The text must not be empty, as its first character is
  // read here.
  if (IsCSpace(piece_[textStart]) || IsCSpace(piece_.back()))
    piece_.insert(textStart - 1, " xml:space=\"preserve\"");
  piece_ += "</t></is></c>";
}

void SheetDataXml::Spill() {
  take_(piece_);
  // Clearing reuses the buffer, so the receiver must use or copy the view before it returns.
  piece_.clear();
}

}  // namespace spreadsheet::io
