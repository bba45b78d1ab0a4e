/*
 * Lowers ASCII A-Z and two-byte Cyrillic capitals in place, so the result keeps the byte length of
 * the input and other characters pass unchanged.
 */
#include "platform/spreadsheet/model/TextCase.h"

namespace spreadsheet {

std::string FoldCase(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 32);
      continue;
    }
    if (i + 1 >= out.size()) break;
    unsigned char d = static_cast<unsigned char>(out[i + 1]);
    if (c == 0xD0 && d >= 0x90 && d <= 0x9F) {  // А..П -> а..п
      out[i + 1] = static_cast<char>(d + 0x20);
    } else if (c == 0xD0 && d >= 0xA0 && d <= 0xAF) {  // Р..Я -> р..я
      // The small letters continue under lead byte D1, so both bytes change: Р, D0 A0, becomes D1
      // 80.
      out[i] = static_cast<char>(0xD1);
      out[i + 1] = static_cast<char>(d - 0x20);
    } else if (c == 0xD0 && d >= 0x80 && d <= 0x8F) {  // Ѐ..Џ (Ё) -> ѐ..џ
      out[i] = static_cast<char>(0xD1);
      out[i + 1] = static_cast<char>(d + 0x10);
    }
    if (c >= 0xC0) ++i;
  }
  return out;
}

}  // namespace spreadsheet
