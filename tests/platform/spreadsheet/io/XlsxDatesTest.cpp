// Dates in xlsx workbooks: told apart from numbers by their cell's number
// format, read as the text the xls reader gives for them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestFiles.h"
#include "platform/spreadsheet/io/ReadFailure.h"
#include "platform/spreadsheet/io/WorkbookReader.h"
#include "platform/spreadsheet/io/XlsxStyles.h"

using namespace spreadsheet::io;
using namespace readers_test;
using spreadsheet::CellValue;

TEST(XlsxDates, FormatCodesThatShowADateOrTime) {
  const struct {
    const char* code;
    bool date;
  } cases[] = {
      {"dd.mm.yyyy", true},        {"yyyy-mm-dd", true},          {"DD/MM/YY", true},
      {"h:mm", true},              {"hh:mm:ss", true},            {"mmm", true},
      {"[$-419]d mmmm yyyy", true}, {"d\\-m", true},              {"yyyy;@", true},
      {"General", false},          {"0", false},                  {"0.00", false},
      {"#,##0\\ \"р.\"", false},   {"0.00E+00", false},           {"@", false},
      {"[h]:mm", false},           {"[mm]:ss", false},            {"[Red]0.00", false},
      {"0\" дней\"", false},        {"\\d0", false},               {"_h0", false},
      {"*m0", false},              {"0;dd.mm", false},            {"\"open", false},
      {"[open", false},            {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsDateFormatCode(c.code), c.date) << c.code;
}

TEST(XlsxDates, BuiltInFormatsThatShowADateOrTime) {
  for (long long id = 0; id < 200; ++id) {
    const bool date = (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
                      (id >= 50 && id <= 58);
    EXPECT_EQ(IsBuiltInDateFormat(id), date) << id;
  }
}

TEST(XlsxDates, DayNumbersAsText) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double days;
    bool date1904;
    const char* text;  // null: stays a number
  } cases[] = {
      {45365, false, "2024-03-14"},
      {45365.5, false, "2024-03-14 12:00:00"},
      {45365.999999999, false, "2024-03-15"},  // rounds to the next midnight
      {45365 + 1.0 / 86400, false, "2024-03-14 00:00:01"},
      {0.75, false, "18:00:00"},
      {0, false, "00:00:00"},
      {1, false, "1900-01-01"},
      {59, false, "1900-02-28"},
      {60, false, "1900-02-29"},  // the day the 1900 system counts and the calendar lacks
      {61, false, "1900-03-01"},
      {25569, false, "1970-01-01"},
      {2958465, false, "9999-12-31"},
      {2958466, false, nullptr},
      {1, true, "1904-01-02"},
      {43903, true, "2024-03-14"},
      {2957003, true, "9999-12-31"},
      {2957004, true, nullptr},
      {-1, false, nullptr},
      {-0.5, true, nullptr},
      {inf, false, nullptr},
      {std::nan(""), false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.days) + (c.date1904 ? " (1904)" : ""));
    const auto text = DateText(c.days, c.date1904);
    if (c.text)
      EXPECT_EQ(text, std::optional<std::string>(c.text));
    else
      EXPECT_EQ(text, std::nullopt);
  }
}

TEST(XlsxDates, StylesPartListsWhichCellFormatsShowDates) {
  const std::string styles =
      "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<numFmts count=\"3\"><numFmt numFmtId=\"164\" formatCode=\"dd.mm.yyyy\"/>"
      "<numFmt numFmtId=\"165\" formatCode=\"0.000\"/><numFmt numFmtId=\"14\" formatCode=\"0\"/></numFmts>"
      "<cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs>"
      "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"22\"/>"
      "<xf numFmtId=\"14\"/><xf/><xf numFmtId=\"x\"/><other numFmtId=\"22\"/><xf numFmtId=\"47\"/></cellXfs>"
      "</styleSheet>";
  // A format the part redefines (14 here) follows its code, not its number.
  EXPECT_EQ(ReadDateStyles(styles, "xl/styles.xml"),
            (std::vector<bool>{false, true, false, true, false, false, false, true}));
  EXPECT_EQ(ReadDateStyles("<styleSheet/>", "xl/styles.xml"), std::vector<bool>{});
  EXPECT_THROW(ReadDateStyles("<styleSheet>", "xl/styles.xml"), ReadFailure);
}

TEST(XlsxDates, WorkbooksReadDatesAsTextAndOtherNumbersAsNumbers) {
  TempDir dir;
  const std::string relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const std::string styles =
      "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"dd.mm.yyyy hh:mm\"/></numFmts>"
      "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"20\"/></cellXfs></styleSheet>";
  const std::string cells =
      "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>45365.25</v></c><c r=\"B1\" s=\"0\"><v>45365</v></c>"
      "<c r=\"C1\" s=\"2\"><v>0.5</v></c><c r=\"D1\" s=\"1\" t=\"s\"><v>0</v></c>"
      "<c r=\"E1\" s=\"1\"><v>-3</v></c><c r=\"F1\" s=\"9\"><v>7</v></c><c r=\"G1\" s=\"x\"><v>8</v></c>"
      "<c r=\"H1\" s=\"1\" t=\"b\"><v>1</v></c><c r=\"I1\" s=\"1\"><f>A1+1</f><v>45366</v></c></row>";
  const struct {
    const char* name;
    bool date1904;
    bool withStyles;
    CellValue a1;
    CellValue c1;
    CellValue i1;
  } cases[] = {
      {"1900.xlsx", false, true, std::string("2024-03-14 06:00:00"), std::string("12:00:00"), std::string("2024-03-15")},
      {"1904.xlsx", true, true, std::string("2028-03-15 06:00:00"), std::string("12:00:00"), std::string("2028-03-16")},
      {"no-styles.xlsx", false, false, 45365.25, 0.5, 45366.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZipEntries entries = XlsxPackage({{"S", cells}}, "<si><t>текст</t></si>");
    for (auto& [name, data] : entries) {
      if (name == "xl/workbook.xml" && c.date1904)
        data.replace(data.find("<sheets>"), 0, "<workbookPr date1904=\"true\"/>");
      if (name == "xl/_rels/workbook.xml.rels" && c.withStyles)
        data.replace(data.find("</Relationships>"), 0,
                     "<Relationship Id=\"st\" Type=\"" + relNs + "/styles\" Target=\"styles.xml\"/>");
    }
    if (c.withStyles) entries.emplace_back("xl/styles.xml", styles);
    const std::string path = dir.File(c.name);
    WriteZip(path, entries);
    const auto book = spreadsheet::ReadWorkbookFile(path);
    const spreadsheet::Sheet& sheet = *book->Sheets().at(0);
    EXPECT_EQ(ValueAt(sheet, "A1"), c.a1);
    EXPECT_EQ(ValueAt(sheet, "B1"), CellValue(45365.0));
    EXPECT_EQ(ValueAt(sheet, "C1"), c.c1);
    EXPECT_EQ(ValueAt(sheet, "D1"), CellValue(std::string("текст")));
    EXPECT_EQ(ValueAt(sheet, "E1"), CellValue(-3.0)) << "no date before the first day";
    EXPECT_EQ(ValueAt(sheet, "F1"), CellValue(7.0)) << "a style the part lacks";
    EXPECT_EQ(ValueAt(sheet, "G1"), CellValue(8.0)) << "a style index that is no number";
    EXPECT_EQ(ValueAt(sheet, "H1"), CellValue(true));
    EXPECT_EQ(ValueAt(sheet, "I1"), c.i1) << "a formula's result";
  }
}

TEST(XlsxDates, AJournalDateReadsAsTheXlsReaderGivesIt) {
  const auto book = spreadsheet::ReadWorkbookFile(std::string(PCMAC_FIXTURES) + "/journal/date_cell.xlsx");
  const spreadsheet::Sheet& sheet = *book->Sheets().at(0);
  EXPECT_EQ(ValueAt(sheet, "A3"), CellValue(std::string("2024-03-14")));
  EXPECT_EQ(ValueAt(sheet, "B3"), CellValue(12.0));
}
