// OpenDocument table details: repeated rows and cells, row groups, text
// markup and value types.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "platform/spreadsheet/io/WorkbookReader.h"

namespace {

using spreadsheet::CellValue;
using namespace readers_test;

// Goes through a real file, so each test covers the zip and the XML as well as the table rules.
// The argument is placed inside the spreadsheet element of content.xml and may hold several
// tables.
std::unique_ptr<spreadsheet::Workbook> ReadTables(const std::string& tablesXml) {
  TempDir dir;
  WriteZip(dir.File("book.ods"), OdsPackage(tablesXml));
  return spreadsheet::ReadWorkbookFile(dir.File("book.ods"));
}

// Wraps the rows in a single table, which the tests then find as Sheets()[0].
std::string TableXml(const std::string& rows) {
  return "<table:table table:name=\"T\">" + rows + "</table:table>";
}

// Two blank columns come first, so the value fills C to E in rows 1 and 2, six cells. The next row
// must land on row 3, after both repeats, and its "x" in A3 makes seven. The skipped A and B cells
// are not counted.
TEST(OdsRepeats, RepeatedValuesAreStoredEachTime) {
  const auto book = ReadTables(TableXml(
      "<table:table-row table:number-rows-repeated=\"2\">"
      "<table:table-cell table:number-columns-repeated=\"2\"/>"
      "<table:table-cell office:value-type=\"float\" office:value=\"5\" "
      "table:number-columns-repeated=\"3\"/></table:table-row>"
      "<table:table-row><table:table-cell office:value-type=\"string\">"
      "<text:p>x</text:p></table:table-cell></table:table-row>"));
  const auto& sheet = *book->Sheets()[0];
  for (const char* ref : {"C1", "D1", "E1", "C2", "D2", "E2"})
    EXPECT_EQ(ValueAt(sheet, ref), CellValue(5.0)) << ref;
  EXPECT_EQ(ValueAt(sheet, "A3"), CellValue(std::string("x")));
  EXPECT_EQ(sheet.CellCount(), 7u);
}

// The first two rows cover the sheet exactly: 1 + 16383 = 16384 columns and 1 + 1048575 = 1048576
// rows. The third repeats two billion empty cells over two billion rows beyond its end. That is no
// error, because nothing is stored there, but the repeats must be skipped as a number: looping
// over them would never finish in practice.
TEST(OdsRepeats, HugeEmptyRepeatsCreateNothingAndEndQuickly) {
  // The shape LibreOffice gives a sheet whose whole columns are formatted.
  const auto book = ReadTables(TableXml(
      "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"1\"/>"
      "<table:table-cell table:number-columns-repeated=\"16383\"/></table:table-row>"
      "<table:table-row table:number-rows-repeated=\"1048575\">"
      "<table:table-cell table:number-columns-repeated=\"16384\"/></table:table-row>"
      "<table:table-row table:number-rows-repeated=\"2000000000\">"
      "<table:table-cell table:number-columns-repeated=\"2000000000\"/></table:table-row>"));
  EXPECT_EQ(book->Sheets()[0]->CellCount(), 1u);
}

// Header rows and nested groups only wrap rows, so the numbering runs straight through them: 1, 2,
// 3. A covered cell, one hidden under a merge, still takes up its column and keeps its value.
TEST(OdsRows, RowGroupsAndHeaderRowsKeepTheirOrder) {
  const auto book = ReadTables(TableXml(
      "<table:table-header-rows><table:table-row><table:table-cell office:value-type=\"float\" "
      "office:value=\"1\"/></table:table-row></table:table-header-rows>"
      "<table:table-row-group><table:table-row-group><table:table-row>"
      "<table:table-cell office:value-type=\"float\" office:value=\"2\"/></table:table-row>"
      "</table:table-row-group></table:table-row-group>"
      "<table:table-row><table:covered-table-cell office:value-type=\"float\" office:value=\"3\"/>"
      "</table:table-row>"));
  const auto& sheet = *book->Sheets()[0];
  EXPECT_EQ(ValueAt(sheet, "A1"), CellValue(1.0));
  EXPECT_EQ(ValueAt(sheet, "A2"), CellValue(2.0));
  EXPECT_EQ(ValueAt(sheet, "A3"), CellValue(3.0));
}

struct OdsCellCase {
  const char* name;
  const char* cellXml;
  CellValue expected;
};

// Shows the case's name when a test fails, in place of the raw bytes of the struct.
void PrintTo(const OdsCellCase& c, std::ostream* os) { *os << c.name; }

class OdsCellTypes : public ::testing::TestWithParam<OdsCellCase> {};

// The cell is the only one in the only row, so its value must turn up in A1.
TEST_P(OdsCellTypes, ReadsValueOfType) {
  const auto book = ReadTables(TableXml(std::string("<table:table-row>") + GetParam().cellXml +
                                     "</table:table-row>"));
  EXPECT_EQ(ValueAt(*book->Sheets()[0], "A1"), GetParam().expected);
}

// Numbers come from the office:value attribute and not from the displayed text, so "-1,50" with
// its comma still reads as -1.5 and "25%" as 0.25. Paragraphs are joined by a newline. In the
// mixed case text:s adds one space, or as many as text:c says, and spans add nothing of their own,
// which gives "a b   c d", a tab, "e", a newline and "f". Without a value type the cell is empty
// even though it has text.
INSTANTIATE_TEST_SUITE_P(
    Types, OdsCellTypes,
    ::testing::Values(
        OdsCellCase{"Float", "<table:table-cell office:value-type=\"float\" office:value=\"-1.5\">"
                             "<text:p>-1,50</text:p></table:table-cell>", -1.5},
        OdsCellCase{"Percentage", "<table:table-cell office:value-type=\"percentage\" "
                                  "office:value=\"0.25\"><text:p>25%</text:p></table:table-cell>",
                    0.25},
        OdsCellCase{"Currency", "<table:table-cell office:value-type=\"currency\" "
                                "office:value=\"10\"><text:p>10 ₽</text:p></table:table-cell>",
                    10.0},
        OdsCellCase{"BooleanFalse", "<table:table-cell office:value-type=\"boolean\" "
                                    "office:boolean-value=\"false\"/>", false},
        OdsCellCase{"Paragraphs", "<table:table-cell office:value-type=\"string\">"
                                  "<text:p>один</text:p><text:p>два</text:p></table:table-cell>",
                    std::string("один\nдва")},
        OdsCellCase{"SpacesSpansAndBreaks",
                    "<table:table-cell office:value-type=\"string\"><text:p>a<text:s/>b"
                    "<text:s text:c=\"3\"/><text:span>c <text:span>d</text:span></text:span>"
                    "<text:tab/>e<text:line-break/>f</text:p></table:table-cell>",
                    std::string("a b   c d\te\nf")},
        OdsCellCase{"AnnotationIsNotText",
                    "<table:table-cell office:value-type=\"string\"><office:annotation>"
                    "<text:p>note</text:p></office:annotation><text:p>value</text:p>"
                    "</table:table-cell>", std::string("value")},
        OdsCellCase{"NoValueType", "<table:table-cell><text:p>x</text:p></table:table-cell>",
                    CellValue{}}),
    [](const auto& info) { return std::string(info.param.name); });

// With one call per nested element, 200,000 levels could overflow the stack and end the whole test
// program, so the reader has to keep its depth some other way. The spans contribute no text, which
// leaves just "deep".
TEST(OdsText, DeeplyNestedSpansAreReadWithoutRecursion) {
  std::string nested;
  for (int i = 0; i < 200000; ++i) nested += "<text:span>";
  nested += "deep";
  for (int i = 0; i < 200000; ++i) nested += "</text:span>";
  const auto book = ReadTables(TableXml("<table:table-row><table:table-cell "
                                     "office:value-type=\"string\"><text:p>" + nested +
                                     "</text:p></table:table-cell></table:table-row>"));
  EXPECT_EQ(ValueAt(*book->Sheets()[0], "A1"), CellValue(std::string("deep")));
}

}  // namespace
