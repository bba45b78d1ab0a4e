/*
 * Checks the conversion between text and 32-bit integers in both directions. Two tables drive the
 * first two tests: kValid pairs a text with the number it must give, kInvalid holds texts that
 * must be refused, and both StrToInt and TryStrToInt go through each row, so the throwing and the
 * non-throwing form cannot drift apart. The later tests cover the error message, views into longer
 * buffers, and IntToStr with its way back.
 */
#include <gtest/gtest.h>

#include <climits>

#include "model/IntText.h"

using namespace std::string_literals;

namespace {

const struct {
  std::string text;
  int32_t value;
} kValid[] = {
    {"0", 0},
    {"7", 7},
    {"-7", -7},
    {"+7", 7},
    {"007", 7},
    {"-0", 0},
    {"  42", 42},
    {"\t42", 42},
    {" \t -42", -42},
    {"2147483647", INT32_MAX},
    {"-2147483648", INT32_MIN},
    {"000000000000000000001", 1},
    {"$1F", 31},
    {"$1f", 31},
    {"0x1F", 31},
    {"0X1f", 31},
    {"-$1F", -31},
    {"+0x10", 16},
    {"  $A", 10},
    {"$7FFFFFFF", INT32_MAX},
    {"-$80000000", INT32_MIN},
};

// Hexadecimal is held to the signed range too: $80000000 is 2147483648 and fails, while -$80000000
// fits.
const std::string kInvalid[] = {
    "",
    " ",
    "\t",
    "7 ",
    "7\t",
    "7,5",
    "7.0",
    "1e3",
    "12a",
    "a12",
    "+",
    "-",
    "- 7",
    "--7",
    "+-7",
    "\n7",
    "7\n",
    "2147483648",
    "-2147483649",
    "99999999999999999999",
    "$",
    "0x",
    "$G",
    "0x1G",
    "$ 1",
    "x1F",
    "$80000000",
    "$FFFFFFFF",
    "\xD9\xA3",  // an Arabic-Indic digit
};

}  // namespace

TEST(IntText, ValidTextConverts) {
  for (const auto& c : kValid) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(StrToInt(c.text), c.value);
    // No row expects 12345, so the check below proves that TryStrToInt wrote the result.
    int32_t value = 12345;
    EXPECT_TRUE(TryStrToInt(c.text, value));
    EXPECT_EQ(value, c.value);
  }
}

TEST(IntText, InvalidTextFailsNamingIt) {
  for (const std::string& text : kInvalid) {
    SCOPED_TRACE(testing::PrintToString(text));
    // A refused text must leave the caller's number as it was.
    int32_t value = 12345;
    EXPECT_FALSE(TryStrToInt(text, value));
    EXPECT_EQ(value, 12345);
    try {
      StrToInt(text);
      ADD_FAILURE() << "no error";
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid integer value");
    }
  }
}

TEST(IntText, ErrorIsARuntimeErrorWithTheTextInQuotes) {
  EXPECT_THROW(StrToInt("x"), std::runtime_error);
  try {
    StrToInt("7,5");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "'7,5' is not a valid integer value");
  }
}

TEST(IntText, ALongTextIsQuotedByItsFirstCharacters) {
  // 100,000 two-byte characters: cut between characters, never inside one.
  std::string cyrillic;
  for (int i = 0; i < 100000; ++i) cyrillic += "Ж";
  // The message shows at most 64 characters, counted as characters and not bytes. 63 sevens and an
  // x fit whole, 65 x lose one, Ж and 63 ones take 65 bytes, and 64 Cyrillic letters take 128.
  const std::pair<std::string, std::string> cases[] = {
      {std::string(63, '7') + "x", std::string(63, '7') + "x"},
      {std::string(65, 'x'), std::string(64, 'x') + "…"},
      {"Ж" + std::string(100, '1'), "Ж" + std::string(63, '1') + "…"},
      {cyrillic, cyrillic.substr(0, 128) + "…"},
  };
  for (const auto& [text, shown] : cases) {
    SCOPED_TRACE(text.substr(0, 20));
    try {
      StrToInt(text);
      ADD_FAILURE() << "no error";
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + shown + "' is not a valid integer value");
    }
  }
}

TEST(IntText, TryStrToIntReadsOnlyTheViewGiven) {
  // A view into a longer buffer must not see the characters after it.
  const std::string buffer = "  12 345";
  int32_t value = 0;
  EXPECT_TRUE(TryStrToInt(std::string_view(buffer).substr(0, 4), value));
  EXPECT_EQ(value, 12);
  // The fifth character is a blank, which is refused after a number.
  EXPECT_FALSE(TryStrToInt(std::string_view(buffer).substr(0, 5), value));
  EXPECT_FALSE(TryStrToInt("7\0"s, value));
  EXPECT_EQ(value, 12);
}

TEST(IntText, IntToStrIsPlainDecimal) {
  const struct {
    int32_t value;
    const char* text;
  } cases[] = {{0, "0"}, {7, "7"}, {-7, "-7"}, {1000000, "1000000"},
               {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}};
  for (const auto& c : cases) EXPECT_EQ(IntToStr(c.value), c.text);
}

TEST(IntText, IntToStrRoundTrips) {
  // The counter has 64 bits because the last step goes past INT32_MAX. Steps of 6,357,089 give 676
  // values.
  for (int64_t v = INT32_MIN; v <= INT32_MAX; v += 65537 * 97) {
    const auto value = static_cast<int32_t>(v);
    EXPECT_EQ(StrToInt(IntToStr(value)), value);
  }
}
