// xlsx package details that real writers differ in: missing references,
// cell types, rich text, relationship targets, namespace prefixes.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "platform/spreadsheet/io/WorkbookReader.h"

namespace {

using spreadsheet::CellValue;
using namespace readers_test;

// Packs the entries into a zip in a fresh folder and loads it through the same call that opens
// real files, so a test covers the zip layer as well as the XML. The folder is a local, so the
// returned workbook has to stand on its own once the function returns.
std::unique_ptr<spreadsheet::Workbook> ReadPackage(const ZipEntries& entries) {
  TempDir dir;
  WriteZip(dir.File("book.xlsx"), entries);
  return spreadsheet::ReadWorkbookFile(dir.File("book.xlsx"));
}

// Builds a package with one sheet named S. The sheetData argument goes inside the sheet as raw row
// elements, and sharedItems holds the si elements that cells of type s point to by position,
// starting at 0.
std::unique_ptr<spreadsheet::Workbook> ReadSheetData(const std::string& sheetData,
                                                     const std::string& sharedItems = "") {
  return ReadPackage(XlsxPackage({{"S", sheetData}}, sharedItems));
}

// A default CellValue{} in expected means that the cell reads as having no value.
struct CellCase {
  const char* name;
  const char* cellXml;
  CellValue expected;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of CellCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class XlsxCellTypes : public ::testing::TestWithParam<CellCase> {};

TEST_P(XlsxCellTypes, ReadsValueOfType) {
  // Item 0 is plain text. Item 1 joins its two runs into "Тверь ПЦМ", keeps the space that ends
  // the first run and leaves out the phonetic text in rPh. Item 2 carries _x000D_, the escape for
  // a carriage return.
  const std::string shared =
      "<si><t>plain</t></si>"
      "<si><r><t>Тверь </t></r><r><rPr><b/></rPr><t>ПЦМ</t></r>"
      "<rPh sb=\"0\" eb=\"1\"><t>ふりがな</t></rPh></si>"
      "<si><t>line_x000D_break</t></si>";
  // The wrapper supplies row 1, so a case's XML must place its cell at A1, the address checked
  // below.
  const auto book = ReadSheetData(std::string("<row r=\"1\">") + GetParam().cellXml + "</row>",
                                  shared);
  EXPECT_EQ(ValueAt(*book->Sheets()[0], "A1"), GetParam().expected);
}

// The lambda makes the test suffix from the name, so names must be unique and hold only letters
// and digits. A formula yields its cached v value, as in 1+1 giving 2.0; with no cached value the
// cell reads as empty, just like a cell that has only a style. An error code is read as text.
INSTANTIATE_TEST_SUITE_P(
    Types, XlsxCellTypes,
    ::testing::Values(
        CellCase{"Number", "<c r=\"A1\"><v>12.5</v></c>", 12.5},
        CellCase{"ExplicitNumber", "<c r=\"A1\" t=\"n\"><v>-3E2</v></c>", -300.0},
        CellCase{"SharedString", "<c r=\"A1\" t=\"s\"><v>0</v></c>", std::string("plain")},
        CellCase{"RichTextWithoutPhonetic", "<c r=\"A1\" t=\"s\"><v>1</v></c>",
                 std::string("Тверь ПЦМ")},
        CellCase{"EscapedControl", "<c r=\"A1\" t=\"s\"><v>2</v></c>",
                 std::string("line\rbreak")},
        CellCase{"InlineString", "<c r=\"A1\" t=\"inlineStr\"><is><t>в строке</t></is></c>",
                 std::string("в строке")},
        CellCase{"FormulaString", "<c r=\"A1\" t=\"str\"><f>A2&amp;\"x\"</f><v>abc</v></c>",
                 std::string("abc")},
        CellCase{"FormulaNumber", "<c r=\"A1\"><f>1+1</f><v>2</v></c>", 2.0},
        CellCase{"FormulaWithoutCache", "<c r=\"A1\"><f>1+1</f></c>", CellValue{}},
        CellCase{"Error", "<c r=\"A1\" t=\"e\"><v>#DIV/0!</v></c>", std::string("#DIV/0!")},
        CellCase{"BoolTrue", "<c r=\"A1\" t=\"b\"><v>1</v></c>", true},
        CellCase{"BoolFalse", "<c r=\"A1\" t=\"b\"><v>0</v></c>", false},
        CellCase{"StyledEmpty", "<c r=\"A1\" s=\"3\"/>", CellValue{}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XlsxPositions, CellsAndRowsWithoutReferencesFollowThePreviousOnes) {
  // A cell without r takes the column after the previous one, or A at the start of a row: A2, then
  // D2 as given, then E2. A row without r is one below the previous row, so the second becomes 3
  // and the one after 7 becomes 8, where C8 is followed by D8.
  const auto book = ReadSheetData(
      "<row r=\"2\"><c><v>1</v></c><c r=\"D2\"><v>2</v></c><c><v>3</v></c></row>"
      "<row><c><v>4</v></c></row>"
      "<row r=\"7\"><c r=\"B7\"><v>5</v></c></row><row><c r=\"C8\"><v>6</v></c><c><v>7</v></c></row>");
  const auto& sheet = *book->Sheets()[0];
  EXPECT_EQ(ValueAt(sheet, "A2"), CellValue(1.0));
  EXPECT_EQ(ValueAt(sheet, "D2"), CellValue(2.0));
  EXPECT_EQ(ValueAt(sheet, "E2"), CellValue(3.0));
  EXPECT_EQ(ValueAt(sheet, "A3"), CellValue(4.0));
  EXPECT_EQ(ValueAt(sheet, "B7"), CellValue(5.0));
  EXPECT_EQ(ValueAt(sheet, "C8"), CellValue(6.0));
  EXPECT_EQ(ValueAt(sheet, "D8"), CellValue(7.0));
  // Catches a value that was also stored at some other address.
  EXPECT_EQ(sheet.CellCount(), 7u);
}

TEST(XlsxPositions, LastColumnAndRowOfASheetAreAccepted) {
  // XFD is column 16384 and 1048576 is 2 to the power 20, the limits of the xlsx grid. A bounds
  // check that is off by one would lose this cell.
  const auto book = ReadSheetData("<row r=\"1048576\"><c r=\"XFD1048576\"><v>9</v></c></row>");
  EXPECT_EQ(ValueAt(*book->Sheets()[0], "XFD1048576"), CellValue(9.0));
}

// Works on its own copy and replaces the data of the entry with that name. A name that matches
// nothing adds nothing and raises no error, so a misspelt name would leave the test reading the
// unchanged package.
ZipEntries WithEntry(ZipEntries entries, const std::string& name, const std::string& data) {
  for (auto& entry : entries)
    if (entry.first == name) entry.second = data;
  return entries;
}

TEST(XlsxPackageParts, SheetOrderAndNamesComeFromTheWorkbookNotPartNames) {
  ZipEntries entries = XlsxPackage({{"Первый", "<row><c><v>1</v></c></row>"},
                                    {"Второй", "<row><c><v>2</v></c></row>"}});
  // Swap the targets: the first sheet now lives in sheet2.xml.
  const std::string rels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/worksheet\" Target=\"/xl/worksheets/sheet2.xml\"/>"
      "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/worksheet\" Target=\"../xl/./worksheets/sheet1.xml\"/></Relationships>";
  // The two targets also test path handling. One is absolute from the package root; the other is
  // relative to xl/, so "../xl/./worksheets/sheet1.xml" must resolve to xl/worksheets/sheet1.xml.
  const auto book = ReadPackage(WithEntry(entries, "xl/_rels/workbook.xml.rels", rels));
  ASSERT_EQ(book->Sheets().size(), 2u);
  EXPECT_EQ(book->Sheets()[0]->Name(), "Первый");
  // The value 2 was written for the second sheet, so finding it under the first name shows that
  // the relationship was followed.
  EXPECT_EQ(ValueAt(*book->Sheets()[0], "A1"), CellValue(2.0));
  EXPECT_EQ(book->Sheets()[1]->Name(), "Второй");
  EXPECT_EQ(ValueAt(*book->Sheets()[1], "A1"), CellValue(1.0));
}

TEST(XlsxPackageParts, PrefixedElementsAreRead) {
  ZipEntries entries = XlsxPackage({{"S", ""}});
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  // The prefix x is bound to the main spreadsheet namespace, so x:row means the same as row. A
  // reader that compared raw tag names would find no cells here.
  entries = WithEntry(entries, "xl/worksheets/sheet1.xml",
                      "<x:worksheet xmlns:x=\"" + main + "\"><x:sheetData><x:row r=\"1\">"
                      "<x:c r=\"B1\" t=\"inlineStr\"><x:is><x:t>префикс</x:t></x:is></x:c>"
                      "</x:row></x:sheetData></x:worksheet>");
  const auto book = ReadPackage(entries);
  EXPECT_EQ(ValueAt(*book->Sheets()[0], "B1"), CellValue(std::string("префикс")));
}

TEST(XlsxPackageParts, ChartSheetBecomesAnEmptySheet) {
  ZipEntries entries = XlsxPackage({{"Data", "<row><c><v>1</v></c></row>"}, {"Chart", ""}});
  const std::string rels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
      "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/chartsheet\" Target=\"chartsheets/sheet1.xml\"/></Relationships>";
  // The second relationship has the chartsheet type and its own target folder. The sheet still
  // keeps its name and its place in the list, so the indexes of the other sheets do not shift.
  const auto book = ReadPackage(WithEntry(entries, "xl/_rels/workbook.xml.rels", rels));
  ASSERT_EQ(book->Sheets().size(), 2u);
  EXPECT_EQ(book->Sheets()[1]->Name(), "Chart");
  EXPECT_EQ(book->Sheets()[1]->CellCount(), 0u);
}

}  // namespace
