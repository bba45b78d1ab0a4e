/*
 * Checks the conversion between UTF-8 and the Windows-1251 code page in both directions. Expected
 * values come from hand-written pairs, from the C library's iconv and from round trips, so a
 * mistake shared by both directions still shows against the first two.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include <cerrno>

#include "platform/text/Cp1251.h"

using text::Cp1251ToUtf8;
using text::Utf8ToCp1251;

namespace {

// Encodes by hand, apart from the code under test, and only for code points below 0x10000. For
// 0x0410 the two bytes are 0xC0 | 0x10 = 0xD0 and 0x80 | 0x10 = 0x90.
std::string Utf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// The C library's converter, as an independent reference; empty when it has
// no mapping for the byte.
std::string ReferenceUtf8(char byte) {
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  // A text that matches no conversion, so a missing converter fails the comparison instead of
  // looking like an unmapped byte.
  if (cd == reinterpret_cast<iconv_t>(-1)) return "(no converter)";
  char in[1] = {byte};
  char out[8] = {};
  char* inPtr = in;
  char* outPtr = out;
  size_t inLeft = 1, outLeft = sizeof out;
  const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1)) return "";
  // iconv has moved outPtr past the last byte it wrote, so the two pointers bound the result.
  return std::string(out, outPtr);
}

}  // namespace

TEST(Cp1251, AsciiIsUnchanged) {
  std::string ascii;
  for (int c = 0; c < 0x80; ++c) ascii += static_cast<char>(c);
  EXPECT_EQ(Utf8ToCp1251(ascii), ascii);
  EXPECT_EQ(Cp1251ToUtf8(ascii), ascii);
}

TEST(Cp1251, RussianTextRoundTrips) {
  const std::string phrase = "В команднике не хватает ";
  const std::string bytes = Utf8ToCp1251(phrase);
  EXPECT_EQ(bytes.size(), 24u);  // one byte a character
  EXPECT_EQ(bytes[0], '\xC2');   // В
  EXPECT_EQ(bytes[1], ' ');
  EXPECT_EQ(Cp1251ToUtf8(bytes), phrase);
}

TEST(Cp1251, RussianLettersAndNumeroSign) {
  struct Case {
    char32_t cp;
    unsigned char byte;
  };
  std::vector<Case> cases = {{0x0401, 0xA8}, {0x0451, 0xB8}, {0x2116, 0xB9}};  // Ё ё №
  for (char32_t cp = 0x0410; cp <= 0x044F; ++cp)  // А..я
    cases.push_back({cp, static_cast<unsigned char>(0xC0 + (cp - 0x0410))});
  // 64 letters from 0x0410 to 0x044F and the three listed by hand.
  ASSERT_EQ(cases.size(), 67u);
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.cp));
    EXPECT_EQ(Utf8ToCp1251(Utf8(c.cp)), std::string(1, static_cast<char>(c.byte)));
    EXPECT_EQ(Cp1251ToUtf8(std::string(1, static_cast<char>(c.byte))), Utf8(c.cp));
  }
  EXPECT_EQ(Cp1251ToUtf8("\xC0\xDF\xE0\xFF"), "АЯая");
}

TEST(Cp1251, UpperHalfAgreesWithTheCLibrary) {
  for (int b = 0x80; b <= 0xFF; ++b) {
    if (b == 0x98) continue;  // unassigned in the code page
    SCOPED_TRACE(b);
    const std::string byte(1, static_cast<char>(b));
    const std::string expected = ReferenceUtf8(static_cast<char>(b));
    EXPECT_EQ(Cp1251ToUtf8(byte), expected);
    EXPECT_EQ(Utf8ToCp1251(expected), byte);
  }
}

TEST(Cp1251, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // This takes in 0x98 too, which the comparison with the C library skips.
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

// A well-formed character with no place in the code page costs one question mark however long it
// is, a malformed sequence one for each byte: the four-byte character gives one, the three-byte
// surrogate three.
TEST(Cp1251, UnmappableOrMalformedBecomesQuestionMarks) {
  const struct {
    const char* name;
    std::string utf8;
    std::string bytes;
  } cases[] = {
      {"latin letter", "aäb", "a?b"},
      {"chinese", "中文", "??"},
      {"four-byte character", "x\xF0\x9F\x98\x80y", "x?y"},
      {"lone lead byte at the end", "Я\xD0", "\xDF?"},
      {"lone continuation byte", "\x80Я", "?\xDF"},
      {"invalid byte", "\xFF", "?"},
      {"overlong slash", "\xC0\xAF", "??"},
      {"surrogate", "\xED\xA0\x80", "???"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"truncated sequence before ASCII", "\xE2\x84z", "??z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToCp1251(c.utf8), c.bytes);
  }
}

TEST(Cp1251, ReadsOnlyTheViewGiven) {
  // A view ending inside a character must not borrow the bytes after it.
  const std::string buffer = "ЯЯ";
  // The buffer is four bytes, so three of them hold one whole letter and the first half of the
  // second.
  EXPECT_EQ(Utf8ToCp1251(std::string_view(buffer).substr(0, 3)), "\xDF?");
}
