/*
 * Encodes code points as UTF-8 and reads them back. Utf8SequenceLength holds the rules for a
 * well-formed sequence, and both DecodeUtf8 and IsValidUtf8 advance by its result, so they agree
 * on what is malformed. AppendUtf8 checks nothing: a surrogate given to it becomes three bytes
 * that the other functions reject.
 */
#include "platform/text/Utf8.h"

namespace text {

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// `at` must be inside bytes: the lead byte is read before any length check.
size_t Utf8SequenceLength(std::string_view bytes, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  size_t length = 0;
  // The second byte's range, narrowed for four leads: E0 and F0 would otherwise allow overlong
  // forms, ED surrogates, and F4 values above U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead == 0xE0) length = 3, low = 0xA0;
  else if (lead == 0xED) length = 3, high = 0x9F;
  else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
  else if (lead == 0xF0) length = 4, low = 0x90;
  else if (lead == 0xF4) length = 4, high = 0x8F;
  else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
  else return 0;
  // Must come before the continuation bytes are read, or a cut-off sequence would be read past the
  // end.
  if (at + length > bytes.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return length;
}

char32_t DecodeUtf8(std::string_view bytes, size_t& pos) {
  const size_t length = Utf8SequenceLength(bytes, pos);
  if (length == 0) {
    ++pos;
    return kInvalidCodePoint;
  }
  // The payload bits of a lead byte, by sequence length.
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  // For D0 90 the lead leaves 0x10; shifted by 6 and joined with 0x10 it gives U+0410.
  char32_t cp = static_cast<unsigned char>(bytes[pos]) & kLeadBits[length];
  for (size_t i = 1; i < length; ++i) cp = (cp << 6) | (static_cast<unsigned char>(bytes[pos + i]) & 0x3F);
  pos += length;
  return cp;
}

bool IsValidUtf8(std::string_view bytes) {
  for (size_t at = 0; at < bytes.size();) {
    const size_t length = Utf8SequenceLength(bytes, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

}  // namespace text
