/*
 * Checks the UTF-8 decoder step by step: which code point it returns and where it leaves the
 * position. Tables pair the limits of each sequence length with sequences just outside them, and
 * one case cuts a view short inside a character.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/text/Utf8.h"

namespace {

using text::kInvalidCodePoint;

// Each step: the code point decoded and where the next one starts.
using Steps = std::vector<std::pair<char32_t, size_t>>;

// The decoder moves pos itself, so the loop ends only because each call advances, on malformed
// input too. The pair is stored after the call and therefore holds the start of the next step.
Steps DecodeAll(std::string_view bytes) {
  Steps steps;
  for (size_t pos = 0; pos < bytes.size();) {
    const char32_t cp = text::DecodeUtf8(bytes, pos);
    steps.emplace_back(cp, pos);
  }
  return steps;
}

TEST(Utf8Decode, WellFormedAndMalformedSequences) {
  // A malformed sequence is given up one byte at a time: the overlong E0 9F BF yields three
  // invalid steps, at 1, 2 and 3. A valid character right after a bad byte is thus still found.
  const char32_t X = kInvalidCodePoint;
  const struct {
    const char* name;
    std::string bytes;
    Steps steps;
  } cases[] = {
      {"ascii", "A\x7F", {{0x41, 1}, {0x7F, 2}}},
      {"nul", std::string(1, '\0'), {{0, 1}}},
      {"smallest of two bytes", "\xC2\x80", {{0x80, 2}}},
      {"cyrillic", "\xD0\xAF", {{0x42F, 2}}},
      {"smallest of three bytes", "\xE0\xA0\x80", {{0x800, 3}}},
      {"euro sign", "\xE2\x82\xAC", {{0x20AC, 3}}},
      {"last before the surrogates", "\xED\x9F\xBF", {{0xD7FF, 3}}},
      {"noncharacter U+FFFF", "\xEF\xBF\xBF", {{0xFFFF, 3}}},
      {"smallest of four bytes", "\xF0\x90\x80\x80", {{0x10000, 4}}},
      {"emoji", "\xF0\x9F\x98\x80", {{0x1F600, 4}}},
      {"last code point", "\xF4\x8F\xBF\xBF", {{0x10FFFF, 4}}},
      {"mixed", "a\xD0\xAF\xE2\x82\xAC", {{'a', 1}, {0x42F, 3}, {0x20AC, 6}}},
      {"overlong two bytes", "\xC0\xAF", {{X, 1}, {X, 2}}},
      {"overlong three bytes", "\xE0\x9F\xBF", {{X, 1}, {X, 2}, {X, 3}}},
      {"surrogate", "\xED\xA0\x80", {{X, 1}, {X, 2}, {X, 3}}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {{X, 1}, {X, 2}, {X, 3}, {X, 4}}},
      {"lead byte F5", "\xF5\x80\x80\x80", {{X, 1}, {X, 2}, {X, 3}, {X, 4}}},
      {"byte FF", "\xFF", {{X, 1}}},
      {"cut off at the end", "\xE2\x82", {{X, 1}, {X, 2}}},
      {"lead byte before ascii", "\xD0" "A", {{X, 1}, {'A', 2}}},
      {"stray continuation", "\x80\xD0\xAF", {{X, 1}, {0x42F, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeAll(c.bytes), c.steps);
  }
}

TEST(Utf8Decode, StopsAtTheEndOfTheView) {
  const std::string buffer = "\xD0\xAF\xD0\xAF";
  // The byte that would complete the second character is in the buffer but outside the view, so
  // step 3 must be invalid.
  EXPECT_EQ(DecodeAll(std::string_view(buffer).substr(0, 3)), (Steps{{0x42F, 2}, {kInvalidCodePoint, 3}}));
}

}  // namespace
