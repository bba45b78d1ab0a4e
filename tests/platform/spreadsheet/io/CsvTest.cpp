// Delimited text: separator detection, numbers, quoting and encodings.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "platform/spreadsheet/io/CsvReader.h"
#include "platform/spreadsheet/io/ReadFailure.h"
#include "platform/spreadsheet/io/TextDecoding.h"
#include "platform/spreadsheet/io/WorkbookReader.h"
#include "platform/text/Utf8.h"

namespace {

using namespace spreadsheet::io;
using Records = std::vector<std::vector<std::string>>;

// Checks each stage of reading delimited text with tables of cases: finding the separator,
// recognising numbers, splitting records and decoding bytes to UTF-8. Most tables have a case
// struct, a PrintTo that makes failures readable, and one parameterised test that runs every row.
// One test near the end writes a file and reads it with ReadWorkbookFile, so that the stages are
// also tried together.
struct SeparatorCase {
  const char* text;
  char expected;
};

// gtest finds this overload through the argument's type. PrintToString escapes tabs and line
// breaks, which would otherwise be invisible in a failure.
void PrintTo(const SeparatorCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.text); }

class CsvSeparator : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(CsvSeparator, IsMostFrequentOutsideQuotesOnFirstLine) {
  EXPECT_EQ(DetectCsvSeparator(GetParam().text), GetParam().expected) << GetParam().text;
}

// In "a;b,c,d" two commas beat one semicolon. In "\"a,\"\"b,c\";d" the doubled quote does not end
// the field, so both commas are inside it and the single semicolon wins. Characters after the
// first line end do not count. A semicolon wins a tie with a comma, and is also the answer when no
// separator is found.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvSeparator,
    ::testing::Values(SeparatorCase{"a;b;c", ';'}, SeparatorCase{"a,b,c", ','},
                      SeparatorCase{"a\tb\tc", '\t'}, SeparatorCase{"a;b,c,d", ','},
                      SeparatorCase{"\"x;y;z\",b,c", ','}, SeparatorCase{"\"a,\"\"b,c\";d", ';'},
                      SeparatorCase{"a;b\nc,d,e,f", ';'}, SeparatorCase{"a,b\r\n;;;;", ','},
                      SeparatorCase{"a\tb;c\td", '\t'}, SeparatorCase{"a;b,c", ';'},
                      SeparatorCase{"single", ';'}, SeparatorCase{"", ';'}));

struct NumberCase {
  const char* field;
  char separator;
  // Empty when the field is not a number and has to stay text.
  std::optional<double> expected;
};

// Prints the separator too, because the same field can give different results: "3,5" is a number
// unless the comma splits fields.
void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.field) << " split by '" << c.separator << "'";
}

class CsvNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CsvNumber, OnlyPlainDecimalsAreNumbers) {
  EXPECT_EQ(ParseCsvNumber(GetParam().field, GetParam().separator), GetParam().expected)
      << "'" << GetParam().field << "'";
}

// A sign is optional, and a decimal point or comma needs digits on both sides, so ".5" and "5."
// stay text. Exponents, spaces and words such as "inf" are refused as well. Leading zeros are
// accepted and lost: "007" becomes 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvNumber,
    ::testing::Values(NumberCase{"12", ';', 12.0}, NumberCase{"-3.5", ';', -3.5},
                      NumberCase{"+7", ';', 7.0}, NumberCase{"3,5", ';', 3.5},
                      NumberCase{"3,5", '\t', 3.5}, NumberCase{"3,5", ',', std::nullopt},
                      NumberCase{"007", ';', 7.0}, NumberCase{"1e5", ';', std::nullopt},
                      NumberCase{"12abc", ';', std::nullopt}, NumberCase{" 12", ';', std::nullopt},
                      NumberCase{".5", ';', std::nullopt}, NumberCase{"5.", ';', std::nullopt},
                      NumberCase{"-", ';', std::nullopt}, NumberCase{"1.2.3", ';', std::nullopt},
                      NumberCase{"1 000", ';', std::nullopt}, NumberCase{"inf", ';', std::nullopt},
                      NumberCase{"", ';', std::nullopt}));

struct SplitCase {
  const char* name;
  const char* text;
  Records expected;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class CsvSplit : public ::testing::TestWithParam<SplitCase> {};

// The separator is a semicolon in every case, where the RFC has a comma.
TEST_P(CsvSplit, FollowsRfc4180) { EXPECT_EQ(SplitCsv(GetParam().text, ';'), GetParam().expected); }

// Three separators in ";;x;" make four fields, the last one empty. A line end closes a record and
// does not open another, yet an empty line between two others counts as a record with one empty
// field. A quote is special only at the start of a field, so 5"2 is kept as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvSplit,
    ::testing::Values(
        SplitCase{"Plain", "a;b\nc;d", {{"a", "b"}, {"c", "d"}}},
        SplitCase{"TrailingNewlineAddsNoRecord", "a\r\nb\r\n", {{"a"}, {"b"}}},
        SplitCase{"LoneCarriageReturn", "a\rb", {{"a"}, {"b"}}},
        SplitCase{"EmptyLineIsAnEmptyRecord", "a\n\nb", {{"a"}, {""}, {"b"}}},
        SplitCase{"EmptyFields", ";;x;", {{"", "", "x", ""}}},
        SplitCase{"QuotedSeparatorAndNewline", "\"a;b\";\"c\nd\"", {{"a;b", "c\nd"}}},
        SplitCase{"DoubledQuotes", "\"say \"\"hi\"\"\";x", {{"say \"hi\"", "x"}}},
        SplitCase{"QuoteInsideUnquotedField", "5\"2;x", {{"5\"2", "x"}}},
        SplitCase{"EmptyQuoted", "\"\";a", {{"", "a"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvSplit, UnclosedQuoteFails) {
  // The quoted field runs over the line break to the end of the text. That raises an error instead
  // of giving a partial record.
  EXPECT_THROW(SplitCsv("a;\"b\nc", ';'), ReadFailure);
}

TEST(CsvSplit, RecordWiderThanASheetFails) {
  // 16384 separators make 16385 fields, one more than the columns of a sheet. One separator fewer
  // gives exactly 16384, which is accepted.
  EXPECT_THROW(SplitCsv(std::string(16384, ';'), ';'), ReadFailure);
  EXPECT_EQ(SplitCsv(std::string(16383, ';'), ';').at(0).size(), 16384u);
}

struct Utf8Case {
  const char* name;
  std::string bytes;
  bool valid;
};

// Prints the name only, since the bytes may not be printable.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8Validity : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Validity, RejectsMalformedSequences) {
  EXPECT_EQ(text::IsValidUtf8(GetParam().bytes), GetParam().valid);
}

// The malformed cases fail in different ways, so a check of lead and continuation bytes alone
// would not catch them all. The Cp1251Word case matters most to the reader: failing this check is
// what marks text without a BOM as Windows-1251.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Validity,
    ::testing::Values(Utf8Case{"Ascii", "abc", true}, Utf8Case{"Cyrillic", "Москва", true},
                      Utf8Case{"FourBytes", "\xF0\x9F\x98\x80", true},
                      Utf8Case{"Cp1251Word", "\xCC\xEE\xF1\xEA\xE2\xE0", false},
                      Utf8Case{"Overlong", "\xC0\x80", false},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", false},
                      Utf8Case{"PastUnicode", "\xF4\x90\x80\x80", false},
                      Utf8Case{"CutOff", "\xD0", false},
                      Utf8Case{"StrayContinuation", "\x80", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct DecodeCase {
  const char* name;
  // A std::string, so that the input can hold zero bytes. Such cases pass their length, because a
  // bare literal would be cut at its first zero.
  std::string bytes;
  std::string utf8;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class TextDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(TextDecode, GivesUtf8WithoutBom) { EXPECT_EQ(DecodeToUtf8(GetParam().bytes), GetParam().utf8); }

// EF BF BD is the replacement character. In Utf8BomThenMalformed, four bytes belong to no valid
// sequence and each gives one replacement, while D0 AF between them is kept. In UTF-16 a lone
// surrogate gives one replacement and the letter after it survives; a surrogate followed by a
// single odd byte gives two. Some literals are split in two because a hex escape would swallow a
// following letter such as a or b.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextDecode,
    ::testing::Values(
        DecodeCase{"Utf8", "Тверь;1", "Тверь;1"},
        DecodeCase{"Utf8Bom", "\xEF\xBB\xBF" "Тверь", "Тверь"},
        // The BOM says UTF-8: malformed bytes are replaced one by one.
        DecodeCase{"Utf8BomThenMalformed", "\xEF\xBB\xBF" "a\xC0\x80\xD0\xAF\xE2\x82",
                   "a\xEF\xBF\xBD\xEF\xBF\xBD\xD0\xAF\xEF\xBF\xBD\xEF\xBF\xBD"},
        DecodeCase{"Utf8BomThenPastUnicode", "\xEF\xBB\xBF\xF4\x90\x80\x80",
                   "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        DecodeCase{"Windows1251", "\xD2\xE2\xE5\xF0\xFC;\xB8", "Тверь;ё"},
        DecodeCase{"Windows1251Hole", "a\x98" "b", "a\xC2\x98" "b"},
        DecodeCase{"Utf16Le", std::string("\xFF\xFE\x22\x04\x32\x04", 6), "Тв"},
        DecodeCase{"Utf16Be", std::string("\xFE\xFF\x04\x22\x04\x32", 6), "Тв"},
        DecodeCase{"Utf16LeCutOff", std::string("\xFF\xFE\x22\x04\x32", 5),
                   "Т\xEF\xBF\xBD"},
        DecodeCase{"Utf16BomOnly", "\xFF\xFE", ""},
        DecodeCase{"Utf16LeEuroSign", "\xFF\xFE\xAC\x20", "\xE2\x82\xAC"},
        DecodeCase{"Utf16LeSurrogatePair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
        DecodeCase{"Utf16BeSurrogatePair", std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), "\xF0\x9F\x98\x80"},
        DecodeCase{"Utf16LoneLowSurrogate", std::string("\xFF\xFE\x00\xDC\x41\x00", 6),
                   "\xEF\xBF\xBD" "A"},
        DecodeCase{"Utf16HighSurrogateBeforeALetter", std::string("\xFF\xFE\x3D\xD8\x41\x00", 6),
                   "\xEF\xBF\xBD" "A"},
        DecodeCase{"Utf16HighSurrogateLast", std::string("\xFF\xFE\x41\x00\x3D\xD8", 6),
                   "A\xEF\xBF\xBD"},
        DecodeCase{"Utf16HighSurrogateThenOddByte", "\xFF\xFE\x3D\xD8\x41",
                   "\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextDecode, UnassignedWindows1251ByteInAJournalBecomesU0098) {
  // "Тверь" then 0x98, which Windows-1251 leaves unassigned; not UTF-8.
  TempDir dir;
  const std::string path = dir.File("journal.csv");
  // There is no BOM and the bytes are not valid UTF-8, so the file is taken as Windows-1251. The
  // first line supplies the semicolon, and the second record has a single field.
  WriteBytes(path, "\xD2\xE2\xE5\xF0\xFC\x98;7\r\n\x98\r\n");
  const auto book = spreadsheet::ReadWorkbookFile(path);
  ASSERT_EQ(book->Sheets().size(), 1u);
  const spreadsheet::Sheet& sheet = *book->Sheets()[0];
  EXPECT_EQ(readers_test::ValueAt(sheet, "A1"), spreadsheet::CellValue(std::string("Тверь" "\xC2\x98")));
  // The field after the separator arrives as a number, not as the text "7".
  EXPECT_EQ(readers_test::ValueAt(sheet, "B1"), spreadsheet::CellValue(7.0));
  EXPECT_EQ(readers_test::ValueAt(sheet, "A2"), spreadsheet::CellValue(std::string("\xC2\x98")));
}

TEST(TextDecode, EncodingIsDecidedByBomThenValidity) {
  // The BOM decides even though the byte after it is not valid UTF-8.
  EXPECT_EQ(DetectEncoding("\xEF\xBB\xBF\xCC"), TextEncoding::Utf8);
  // One byte is not a whole UTF-16 unit, but the BOM still settles the encoding.
  EXPECT_EQ(DetectEncoding("\xFF\xFE" "a"), TextEncoding::Utf16Le);
  // Plain ASCII reads the same in UTF-8 and Windows-1251. It passes the validity check, so UTF-8
  // is the answer.
  EXPECT_EQ(DetectEncoding("plain"), TextEncoding::Utf8);
  EXPECT_EQ(DetectEncoding("\xCC\xEE"), TextEncoding::Windows1251);
}

}  // namespace
