// Files that are broken, lie about themselves or try to exhaust the reader:
// each must fail with spreadsheet::WorkbookFileError naming the file and the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "TestFiles.h"
#include "platform/spreadsheet/io/WorkbookFileError.h"
#include "platform/spreadsheet/io/WorkbookReader.h"

namespace {

using namespace readers_test;

// Builds the file in `dir` and returns its path.
using Builder = std::function<std::string(const TempDir& dir)>;

// One broken file and the failure it must cause. Cases that give no limits run with the defaults;
// the others lower a single limit so that a tiny file can exceed it.
struct HostileCase {
  const char* name;
  Builder build;
  const char* reason;  // expected part of the message
  spreadsheet::ReadLimits limits = {};
};

// `keep` cuts the copy to its first bytes: 0 gives an empty file, and the default npos keeps the
// whole fixture.
std::string CopyOf(const TempDir& dir, const std::string& fixtureName, const std::string& as,
                   size_t keep = std::string::npos) {
  WriteBytes(dir.File(as), ReadBytes(Fixture(fixtureName)).substr(0, keep));
  return dir.File(as);
}

std::string ZipFile(const TempDir& dir, const std::string& as, const ZipEntries& entries) {
  WriteZip(dir.File(as), entries);
  return dir.File(as);
}

// The text lands inside the sheetData element of xl/worksheets/sheet1.xml, so callers pass rows
// only.
std::string XlsxWithSheet(const TempDir& dir, const std::string& sheetData) {
  return ZipFile(dir, "book.xlsx", XlsxPackage({{"S", sheetData}}));
}

// Starts from a valid one-cell workbook and swaps the whole text of one part, so the failure can
// come only from that part. A name not in the package replaces nothing; the book then opens and
// the test reports that no error came.
std::string XlsxWithPart(const TempDir& dir, const std::string& part, const std::string& xml) {
  ZipEntries entries = XlsxPackage({{"S", "<row><c><v>1</v></c></row>"}});
  for (auto& entry : entries)
    if (entry.first == part) entry.second = xml;
  return ZipFile(dir, "book.xlsx", entries);
}

// A sheet whose declared size is patched after writing.
std::string XlsxDeclaring(const TempDir& dir, const std::string& sheetData, uint32_t size) {
  // WriteZip records true sizes, so the package is written first and a patched copy made from it;
  // the compressed data stays as it was. A size of 300 << 20 is 314,572,800, over the cap of
  // 268,435,456. 50 << 20 is 52,428,800, under that cap, but it would need more than 52,000
  // compressed bytes to stay within 1000:1, far more than an empty sheet has.
  const std::string plain = dir.File("plain.xlsx");
  WriteZip(plain, XlsxPackage({{"S", sheetData}}));
  WriteBytes(dir.File("book.xlsx"),
             WithDeclaredSize(ReadBytes(plain), "xl/worksheets/sheet1.xml", size));
  return dir.File("book.xlsx");
}

// Numbering starts at the package's own size, so `count` is the total including the workbook's
// parts: 10001 is one more than the default limit allows.
std::string ManyEntries(const TempDir& dir, size_t count) {
  ZipEntries entries = XlsxPackage({{"S", ""}});
  for (size_t i = entries.size(); i < count; ++i) entries.emplace_back("e" + std::to_string(i), "");
  WriteZip(dir.File("book.xlsx"), entries, /*store=*/true);
  return dir.File("book.xlsx");
}

std::string RowXml(const std::string& cells) { return "<row r=\"1\">" + cells + "</row>"; }

std::string Repeated(const std::string& text, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) out += text;
  return out;
}

// The pointer to member picks the limit to change, and the rest keep their defaults, so a case
// cannot fail on a limit it does not name.
spreadsheet::ReadLimits LimitsWith(uint64_t spreadsheet::ReadLimits::*field, uint64_t value) {
  spreadsheet::ReadLimits limits;
  limits.*field = value;
  return limits;
}

// Each name also becomes part of a test name, so it must be unique and made of letters, digits and
// underscores. The reason is only a fragment of the message, but specific enough that failing for
// another cause does not pass.
const HostileCase kCases[] = {
    {"MissingFile", [](const TempDir& d) { return d.File("absent.xlsx"); }, "file not found"},
    {"Directory", [](const TempDir& d) { return d.File(""); }, "not a regular file"},
    {"EmptyXlsx", [](const TempDir& d) { return CopyOf(d, "journal.xlsx", "e.xlsx", 0); },
     "the file is empty"},
    {"EmptyCsv", [](const TempDir& d) { return CopyOf(d, "bom-utf8.csv", "e.csv", 0); },
     "the file is empty"},
    {"TextNamedXlsx",
     [](const TempDir& d) { return CopyOf(d, "bom-utf8.csv", "text.xlsx"); }, "not a zip archive"},
    {"XlsNamedXlsx", [](const TempDir& d) { return CopyOf(d, "journal.xls", "old.xlsx"); },
     "not a zip archive"},
    {"XlsxNamedXls", [](const TempDir& d) { return CopyOf(d, "journal.xlsx", "new.xls"); },
     "not an Excel 97-2003 workbook"},
    {"OdsNamedXlsx", [](const TempDir& d) { return CopyOf(d, "journal.ods", "calc.xlsx"); },
     "it is an OpenDocument spreadsheet"},
    {"XlsxNamedOds", [](const TempDir& d) { return CopyOf(d, "journal.xlsx", "calc.ods"); },
     "not an OpenDocument spreadsheet"},
    {"XlsxNamedCsv", [](const TempDir& d) { return CopyOf(d, "journal.xlsx", "data.csv"); },
     "not a text file"},
    {"BinaryNamedCsv",
     [](const TempDir& d) {
       // The length of 7 is needed because the text has a zero byte after the newline; without it
       // the string would end there and the file would be plain csv.
       WriteBytes(d.File("bin.csv"), std::string("a;b\n\0\x01\x02", 7));
       return d.File("bin.csv");
     },
     "binary data"},
    {"OtherZipNamedXlsx",
     [](const TempDir& d) { return ZipFile(d, "other.xlsx", {{"readme.txt", "hello"}}); },
     "neither an Excel nor an OpenDocument"},
    {"TruncatedXlsx", [](const TempDir& d) { return CopyOf(d, "journal.xlsx", "t.xlsx", 3000); },
     "zip"},
    {"TruncatedOds", [](const TempDir& d) { return CopyOf(d, "journal.ods", "t.ods", 4000); },
     "zip"},
    {"TruncatedXls", [](const TempDir& d) { return CopyOf(d, "journal.xls", "t.xls", 2000); },
     "truncated"},
    {"GarbageXls",
     [](const TempDir& d) {
       WriteBytes(d.File("g.xls"), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) +
                                       std::string(600, '\x7f'));
       return d.File("g.xls");
     },
     "Excel 97-2003"},
    {"QuoteLeftOpen",
     [](const TempDir& d) {
       // The newline after b belongs to the open field, so the file ends while still inside the
       // quotes.
       WriteBytes(d.File("q.csv"), "a;\"b\n");
       return d.File("q.csv");
     },
     "quoted field is not closed"},
    {"PartPastSizeCap",
     [](const TempDir& d) { return XlsxDeclaring(d, "", 300u << 20); },
     "inflates to more than 268435456 bytes"},
    {"PartDenserThanRatio",
     [](const TempDir& d) { return XlsxDeclaring(d, "", 50u << 20); }, "ratio over 1000:1"},
    {"PartLyingAboutItsSize",
     [](const TempDir& d) {
       // The part inflates to a little over 4 MiB, while its headers say 100 bytes. That figure
       // passes the size and ratio checks, so the lie can come out only when the data is inflated.
       return XlsxDeclaring(d, RowXml("<c><v>1</v></c>") + std::string(4 << 20, ' '), 100);
     },
     "more than its declared size"},
    {"TooManyZipEntries", [](const TempDir& d) { return ManyEntries(d, 10001); },
     "more than 10000 entries"},
    {"DoctypeInWorkbook",
     [](const TempDir& d) {
       // The entity is declared but not used, so the declaration alone must be enough to refuse
       // the file.
       return XlsxWithPart(d, "xl/workbook.xml",
                           "<?xml version=\"1.0\"?><!DOCTYPE workbook [<!ENTITY a \"aaaa\">]>"
                           "<workbook/>");
     },
     "DOCTYPE"},
    {"BillionLaughsInSheet",
     [](const TempDir& d) {
       // Same rule for a sheet part, this time with an entity that is used and built from others.
       // The message must be about the DOCTYPE, not about the size of the expanded text.
       return XlsxWithPart(d, "xl/worksheets/sheet1.xml",
                           "<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 "
                           "\"&lol;&lol;&lol;&lol;\">]><worksheet>&lol2;</worksheet>");
     },
     "DOCTYPE"},
    {"BrokenXml",
     [](const TempDir& d) { return XlsxWithPart(d, "xl/workbook.xml", "<workbook><sheets>"); },
     "bad XML"},
    {"CellPastColumnXFD",
     [](const TempDir& d) { return XlsxWithSheet(d, RowXml("<c r=\"XFE1\"><v>1</v></c>")); },
     "cell reference 'XFE1' is not in the sheet"},
    {"CellPastLastRow",
     [](const TempDir& d) {
       // The row number is valid and only the cell's own reference is one past the last row,
       // 1048576, so the reference has to be checked apart from the row.
       return XlsxWithSheet(d, "<row r=\"1\"><c r=\"A1048577\"><v>1</v></c></row>");
     },
     "'A1048577' is not in the sheet"},
    {"RowPastLastRow",
     [](const TempDir& d) {
       // The cell has no reference, which leaves the row's number as the only thing to reject.
       return XlsxWithSheet(d, "<row r=\"1048577\"><c><v>1</v></c></row>");
     },
     "row number '1048577'"},
    {"MillionColumnsWithoutReferences",
     [](const TempDir& d) { return XlsxWithSheet(d, RowXml(Repeated("<c><v>1</v></c>", 16385))); },
     "more than 16384 columns"},
    {"MillionColumnsClaimedByDimension",
     [](const TempDir& d) {
       // The dimension claims a range far beyond any sheet, and the one cell is in XFE, column
       // 16385, one past XFD. The file must end in a plain error without room being made for the
       // claimed range.
       return XlsxWithPart(d, "xl/worksheets/sheet1.xml",
                           "<worksheet><dimension ref=\"A1:ZZZZ9999999\"/><sheetData>" +
                               RowXml("<c r=\"XFE1\"><v>1</v></c>") + "</sheetData></worksheet>");
     },
     "not in the sheet"},
    {"SharedStringIndexOutOfRange",
     [](const TempDir& d) { return XlsxWithSheet(d, RowXml("<c r=\"A1\" t=\"s\"><v>7</v></c>")); },
     "shared string index '7' is out of range"},
    {"NotANumber",
     [](const TempDir& d) { return XlsxWithSheet(d, RowXml("<c r=\"A1\"><v>1,5</v></c>")); },
     "'1,5' is not a number"},
    {"SheetPartMissing",
     [](const TempDir& d) {
       // Only the part is removed; the workbook's sheet list and its relationship still point to
       // it, so the name in the message comes from there.
       ZipEntries entries = XlsxPackage({{"S", ""}});
       std::erase_if(entries, [](const auto& e) { return e.first == "xl/worksheets/sheet1.xml"; });
       return ZipFile(d, "book.xlsx", entries);
     },
     "'xl/worksheets/sheet1.xml' is missing"},
    {"TooManyCellsXlsx",
     [](const TempDir& d) { return XlsxWithSheet(d, RowXml(Repeated("<c><v>1</v></c>", 11))); },
     "more than 10 cells", LimitsWith(&spreadsheet::ReadLimits::maxCells, 10)},
    {"TooManyCellsCsv",
     [](const TempDir& d) {
       // Four rows of three make 12 cells. Three rows give 9, so the limit of 10 is passed in the
       // middle of the fourth row.
       WriteBytes(d.File("big.csv"), Repeated("1;2;3\n", 4));
       return d.File("big.csv");
     },
     "more than 10 cells", LimitsWith(&spreadsheet::ReadLimits::maxCells, 10)},
    {"TooMuchText",
     [](const TempDir& d) {
       // Twenty fields of ten letters make 200 bytes against a limit of 100. The fields are
       // identical, so repeated text has to count each time it occurs.
       WriteBytes(d.File("big.csv"), Repeated("abcdefghij;", 20));
       return d.File("big.csv");
     },
     "more than 100 bytes of text", LimitsWith(&spreadsheet::ReadLimits::maxTextBytes, 100)},
    {"OdsFullSheetOfValues",
     [](const TempDir& d) {
       // One short element stands for 1048576 x 16384 cells, over 17 billion. The test runs with
       // the default limits, so the cell count must stop the reader long before the repeats are
       // done.
       return ZipFile(d, "full.ods",
                      OdsPackage("<table:table table:name=\"T\"><table:table-row "
                                 "table:number-rows-repeated=\"1048576\"><table:table-cell "
                                 "office:value-type=\"float\" office:value=\"1\" "
                                 "table:number-columns-repeated=\"16384\"/></table:table-row>"
                                 "</table:table>"));
     },
     "more than 20000000 cells"},
    {"OdsValuesPastLastColumn",
     [](const TempDir& d) {
       // The empty cells fill all 16384 columns and are allowed; it is the value after them, in
       // column 16385, that must fail.
       return ZipFile(d, "wide.ods",
                      OdsPackage("<table:table table:name=\"T\"><table:table-row>"
                                 "<table:table-cell table:number-columns-repeated=\"16384\"/>"
                                 "<table:table-cell office:value-type=\"float\" "
                                 "office:value=\"1\"/></table:table-row></table:table>"));
     },
     "more than 16384 columns"},
    {"OdsSpacesPastCellTextCap",
     [](const TempDir& d) {
       // A few bytes of XML ask for 900,000,000,000 spaces. The count must be refused before the
       // spaces are made, since a string that long would exhaust memory.
       return ZipFile(d, "spaces.ods",
                      OdsPackage("<table:table table:name=\"T\"><table:table-row>"
                                 "<table:table-cell office:value-type=\"string\"><text:p>"
                                 "<text:s text:c=\"900000000000\"/></text:p></table:table-cell>"
                                 "</table:table-row></table:table>"));
     },
     "bytes of text"},
    {"CsvPastFileCap",
     [](const TempDir& d) {
       // A csv file has no zip parts, so the limit on part size applies to the file itself: 2000
       // bytes against 1000.
       WriteBytes(d.File("big.csv"), std::string(2000, 'a'));
       return d.File("big.csv");
     },
     "larger than 1000 bytes", LimitsWith(&spreadsheet::ReadLimits::maxPartBytes, 1000)},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure;
// otherwise it would dump the struct's bytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileFiles : public ::testing::TestWithParam<HostileCase> {};

// Builds the file, reads it and checks the message at both ends: the fixed opening with the path
// exactly as it was passed in, then the case's reason somewhere after it. An exception of another
// type is not caught here, so GoogleTest reports it as a failure.
TEST_P(HostileFiles, FailWithFileAndReason) {
  TempDir dir;
  const std::string path = GetParam().build(dir);
  try {
    spreadsheet::ReadWorkbookFile(path, GetParam().limits);
    FAIL() << "no error for " << path;
  } catch (const spreadsheet::WorkbookFileError& error) {
    const std::string message = error.what();
    EXPECT_TRUE(message.starts_with("Cannot open workbook '" + path + "': ")) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileFiles, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The cases above rely on these numbers: 256u << 20 is the 268435456 in the size message, 1000 the
// ratio, and 10,000 the entry count that ManyEntries exceeds by one. Changing a default means
// changing those cases too.
TEST(DefaultLimits, AreTheAdvertisedOnes) {
  const spreadsheet::ReadLimits limits;
  EXPECT_EQ(limits.maxCells, 20'000'000u);
  EXPECT_EQ(limits.maxPartBytes, 256u << 20);
  EXPECT_EQ(limits.maxRatio, 1000u);
  EXPECT_EQ(limits.maxZipEntries, 10'000u);
}

}  // namespace
