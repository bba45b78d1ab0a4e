// The worksheet part read without a document tree: XML forms real writers
// use (prefixes, quoting, references, CDATA, comments, self-closing tags,
// unknown elements) and malformed parts, which must fail with a reason.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TestFiles.h"
#include "platform/spreadsheet/io/WorkbookFileError.h"
#include "platform/spreadsheet/io/WorkbookReader.h"

namespace {

using spreadsheet::CellValue;
using namespace readers_test;

const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kOpen = "<worksheet xmlns=\"" + kMain + "\">";

// Reads a package whose only worksheet part is exactly `part`.
std::unique_ptr<spreadsheet::Workbook> ReadWorksheetPart(const std::string& part) {
  ZipEntries entries = XlsxPackage({{"S", ""}});
  for (auto& entry : entries)
    if (entry.first == "xl/worksheets/sheet1.xml") entry.second = part;
  TempDir dir;
  WriteZip(dir.File("book.xlsx"), entries);
  return spreadsheet::ReadWorkbookFile(dir.File("book.xlsx"));
}

std::string SheetPart(const std::string& sheetData) {
  return kOpen + "<sheetData>" + sheetData + "</sheetData></worksheet>";
}

struct ScanCase {
  const char* name;
  std::string part;
  std::vector<std::pair<const char*, CellValue>> expected;  // every stored cell
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

const ScanCase kScanCases[] = {
    {"PrefixedNames",
     "<x:worksheet xmlns:x=\"" + kMain +
         "\"><x:sheetData><x:row r=\"3\"><x:c r=\"C3\" t=\"str\"><x:f>A1</x:f><x:v>p</x:v>"
         "</x:c><x:c><x:v>4</x:v></x:c></x:row></x:sheetData></x:worksheet>",
     {{"C3", std::string("p")}, {"D3", 4.0}}},
    {"SingleQuotedAttributes",
     SheetPart("<row r='2'><c r='B2' t='str'><v>q</v></c><c r = \"C2\" t = 'b'><v>1</v></c></row>"),
     {{"B2", std::string("q")}, {"C2", true}}},
    {"PredefinedEntitiesInValue",
     SheetPart(
         "<row><c r=\"A1\" t=\"str\"><v>&lt;a&gt; &amp; &quot;b&quot; &apos;c&apos;</v></c></row>"),
     {{"A1", std::string("<a> & \"b\" 'c'")}}},
    {"CharacterReferencesInText",
     SheetPart("<row><c r=\"A1\" t=\"inlineStr\"><is><t>&#1058;&#x432;&#x0415;&#128512;</t>"
               "</is></c><c r=\"B1\"><v>&#49;&#x2E;5</v></c></row>"),
     {{"A1", std::string("Тв\u0415\U0001F600")}, {"B1", 1.5}}},
    {"ReferencesInAttributes",
     SheetPart("<row r=\"&#52;\"><c r=\"B&#x34;\" t=\"&#115;tr\"><v>x</v></c></row>"),
     {{"B4", std::string("x")}}},
    {"CdataInValueAndText",
     SheetPart("<row><c r=\"A1\"><v><![CDATA[1]]>2</v></c>"
               "<c r=\"B1\" t=\"inlineStr\"><is><t><![CDATA[<b>&amp;]]></t></is></c></row>"),
     {{"A1", 12.0}, {"B1", std::string("<b>&amp;")}}},
    {"CommentsAndInstructionsBetweenCells",
     "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<!-- top -->" +
         SheetPart("<!-- r --><row r=\"1\"><!-- <c r=\"A1\"><v>9</v></c> --><c r=\"A1\">"
                   "<?pi data?><v>1</v><!-- c --></c><?pi?><c><v>2</v></c></row>") +
         "<!-- end -->\n",
     {{"A1", 1.0}, {"B1", 2.0}}},
    {"FormulaBeforeValue",
     SheetPart("<row><c r=\"A1\"><f t=\"shared\" ref=\"A1:A2\" si=\"0\">B1&lt;2</f><v>1</v></c>"
               "<c r=\"A2\"><f t=\"shared\" si=\"0\"/><v>0</v></c></row>"),
     {{"A1", 1.0}, {"A2", 0.0}}},
    {"SelfClosingCellsAndRows",
     SheetPart(
         "<row r=\"1\"><c r=\"A1\" s=\"2\"/><c><v>3</v></c></row><row/>"
         "<row><c><v>4</v></c></row><row r=\"9\" spans=\"1:2\"/><row><c/><c><v>5</v></c></row>"),
     {{"B1", 3.0}, {"A3", 4.0}, {"B10", 5.0}}},
    {"UnknownElementsWithChildrenAreSkipped",
     kOpen +
         "<sheetPr><outlinePr><row r=\"5\"><c r=\"A5\"><v>9</v></c></row></outlinePr></sheetPr>"
         "<dimension ref=\"A1:B1\"/><cols><col min=\"1\" max=\"2\" width=\"9\"/></cols>"
         "<sheetData><row r=\"1\"><foo><c r=\"A2\"><v>8</v></c></foo><c r=\"A1\">"
         "<extLst><v>7</v></extLst><v>1</v></c><c r=\"B1\" t=\"inlineStr\"><is><r><rPr><b/>"
         "</rPr><t>a</t></r><rPh sb=\"0\"><t>x</t></rPh><phoneticPr/><t>b</t></is></c></row>"
         "</sheetData>"
         "<sheetData><row r=\"4\"><c><v>5</v></c></row></sheetData>"
         "<mergeCells count=\"1\"><mergeCell ref=\"A1:B1\"/></mergeCells>"
         "<extLst><ext uri=\"{x}\"><row><c r=\"A6\"><v>4</v></c></row></ext></extLst></worksheet>",
     {{"A1", 1.0}, {"B1", std::string("ab")}}},
    {"LineEndsAndEscapedControls",
     SheetPart(
         "<row><c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">a\r\nb\rc&#13;d_x0009_</t>"
         "</is></c><c r=\"B1\" t=\"str\"><v><![CDATA[x\r\ny\rz]]></v></c></row>"),
     {{"A1", std::string("a\nb\nc\rd\t")}, {"B1", std::string("x\ny\nz")}}},
};

class XlsxSheetScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(XlsxSheetScan, ReadsEveryCellAndNothingElse) {
  const auto book = ReadWorksheetPart(GetParam().part);
  const auto& sheet = *book->Sheets()[0];
  for (const auto& [ref, value] : GetParam().expected) EXPECT_EQ(ValueAt(sheet, ref), value) << ref;
  EXPECT_EQ(sheet.CellCount(), GetParam().expected.size());
}

INSTANTIATE_TEST_SUITE_P(Forms, XlsxSheetScan, ::testing::ValuesIn(kScanCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  std::string part;
  const char* reason;  // expected part of the message
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

std::string Nested(const std::string& name, size_t depth) {
  std::string open, close;
  for (size_t i = 0; i < depth; ++i) {
    open += "<" + name + ">";
    close += "</" + name + ">";
  }
  return open + close;
}

const std::string kCell = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";

const BadCase kBadCases[] = {
    {"UnclosedCell", SheetPart("<row r=\"1\"><c r=\"A1\"><v>1</v></row>"),
     "end tag 'row' does not match 'c'"},
    {"PrefixMismatch", SheetPart("<x:row></row>"), "end tag 'row' does not match 'x:row'"},
    {"EndTagWithoutStart", SheetPart("") + "</worksheet>", "without a start tag"},
    {"UnclosedRoot", kOpen + "<sheetData>" + kCell, "premature end: element 'sheetData'"},
    {"LessThanInAttribute", SheetPart("<row r=\"1\"><c r=\"A<1\"><v>1</v></c></row>"),
     "'<' inside an attribute value"},
    {"UnquotedAttribute", SheetPart("<row r=1></row>"), "attribute value is not quoted"},
    {"AttributeWithoutValue", SheetPart("<row hidden></row>"), "attribute 'hidden' has no value"},
    {"AttributesNotSeparated", SheetPart("<row r=\"1\"spans=\"1:1\"></row>"),
     "unexpected 's' in a tag"},
    {"UnknownEntityInValue", SheetPart("<row><c r=\"A1\" t=\"str\"><v>&foo;</v></c></row>"),
     "unknown entity or bad reference '&foo;'"},
    {"UnknownEntityInSkippedElement",
     kOpen + "<extLst>&foo;</extLst>" + SheetPart("").substr(kOpen.size()), "'&foo;'"},
    {"UnknownEntityInAttribute", SheetPart("<row r=\"&one;\"></row>"), "'&one;'"},
    {"AmpersandWithoutSemicolon", SheetPart("<row><c><v>1 & 2</v></c></row>"), "'&' without ';'"},
    {"ReferenceToNul", SheetPart("<row><c><v>&#0;</v></c></row>"), "'&#0;'"},
    {"ReferenceToSurrogate", SheetPart("<row><c><v>&#xD800;</v></c></row>"), "'&#xD800;'"},
    {"ReferencePastUnicode", SheetPart("<row><c><v>&#x110000;</v></c></row>"), "'&#x110000;'"},
    {"ReferenceWithoutDigits", SheetPart("<row><c><v>&#x;</v></c></row>"), "'&#x;'"},
    {"ReferenceWithBadDigit", SheetPart("<row><c><v>&#12a;</v></c></row>"), "'&#12a;'"},
    {"HugeReference", SheetPart("<row><c><v>&#99999999999999999999;</v></c></row>"),
     "bad reference"},
    {"TruncatedInStartTag", kOpen + "<sheetData><row r=\"1\"><c r=\"A",
     "attribute value is not closed"},
    {"TruncatedInName", kOpen + "<sheetData><ro", "premature end inside a tag"},
    {"TruncatedInEndTag", kOpen + "<sheetData></sheetDa", "end tag 'sheetDa' is not closed"},
    {"TruncatedAfterLessThan", kOpen + "<sheetData><", "expected an element name"},
    {"UnclosedComment", SheetPart("<!-- " + kCell), "a comment is not closed"},
    {"UnclosedInstruction", SheetPart("<?pi " + kCell), "a processing instruction is not closed"},
    {"InstructionWithoutBody", SheetPart("<?>" + kCell), "a processing instruction is not closed"},
    {"UnclosedCdata", SheetPart("<row><c><v><![CDATA[1</v></c></row>"),
     "a CDATA section is not closed"},
    {"MalformedMarkupAfterBang", SheetPart("<![if x]>" + kCell), "malformed markup after '<!'"},
    {"EntityDeclarationInside", SheetPart("<!ENTITY x \"y\">" + kCell), "DOCTYPE"},
    {"DoctypeAfterDeclaration", "<?xml version=\"1.0\"?><!DOCTYPE worksheet>" + SheetPart(kCell),
     "DOCTYPE"},
    {"NulByte", SheetPart("<row><c><v>1" + std::string(1, '\0') + "</v></c></row>"),
     "only UTF-8 XML"},
    {"TextBeforeRoot", "junk" + SheetPart(kCell), "text outside the root element"},
    {"SecondRoot", SheetPart(kCell) + "<worksheet/>", "more than one root element"},
    {"EmptyPart", "", "no root element"},
    {"OnlyComment", "<!-- nothing -->", "no root element"},
    {"NotAWorksheet", "<chartsheet/>", "is not a worksheet"},
    {"NestedTooDeep", kOpen + "<extLst>" + Nested("a", 300) + "</extLst></worksheet>",
     "nested too deep"},
};

class XlsxSheetScanFailure : public ::testing::TestWithParam<BadCase> {};

TEST_P(XlsxSheetScanFailure, FailsWithReason) {
  try {
    ReadWorksheetPart(GetParam().part);
    FAIL() << "no error";
  } catch (const spreadsheet::WorkbookFileError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().reason), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Malformed, XlsxSheetScanFailure, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every proper prefix of a part leaves the root open, so each must fail.
TEST(XlsxSheetScanTruncation, EveryPrefixOfAPartFails) {
  const std::string part =
      "<?xml version=\"1.0\"?>" +
      SheetPart(
          "<row r='1'><!-- c --><c r=\"A1\" t=\"inlineStr\"><is><r><t>a&amp;</t></r>"
          "</is></c><c><f>1</f><v>2</v></c><c/></row><row><c><v><![CDATA[3]]></v></c></row>");
  ASSERT_NO_THROW(ReadWorksheetPart(part));
  for (size_t keep = 0; keep < part.size(); ++keep) {
    try {
      ReadWorksheetPart(part.substr(0, keep));
      ADD_FAILURE() << "no error when cut at " << keep;
    } catch (const spreadsheet::WorkbookFileError& error) {
      EXPECT_NE(std::string(error.what()).find("bad XML"), std::string::npos)
          << "cut at " << keep << ": " << error.what();
    }
  }
}

}  // namespace
