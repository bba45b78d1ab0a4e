// What a saved workbook holds, as an independent reader (openpyxl) sees it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/spreadsheet/model/Model.h"
#include "platform/spreadsheet/io/XlsxWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/XlsxDump.h"
#include "tests/platform/spreadsheet/io/SampleBook.h"

namespace {

using spreadsheet::Cell;
using spreadsheet::CellRef;
using spreadsheet::CellStyle;
using spreadsheet::CellValue;
using spreadsheet::Workbook;
using testing_xlsx::DumpedCell;
using testing_xlsx::DumpXlsx;
using testing_xlsx::Put;
using testing_xlsx::SampleBook;

// Alpha, red, green and blue as hex pairs, which is how the dump reports a font colour. A dump
// shows "-" where a font has no explicit colour.
constexpr const char* kRed = "FFFF0000";

class XlsxWriterContent : public ::testing::Test {
 protected:
  // Saves through the real writer and returns what the separate reader found, so a mistake shared
  // by this project's own writer and reader cannot hide. Each call writes to the same path,
  // replacing the result of an earlier call.
  testing_xlsx::Dump SaveAndRead(const Workbook& book) {
    spreadsheet::WriteXlsx(book, path_);
    return DumpXlsx(path_);
  }

  // Must be declared before path_, whose initialiser calls it; members are initialised in order of
  // declaration.
  TempDir folder_;
  std::string path_ = folder_.File("книга.xlsx");
};

TEST_F(XlsxWriterContent, SheetsKeepTheirNamesOrderPanesAndTheActiveOne) {
  const auto dump = SaveAndRead(SampleBook());
  ASSERT_EQ(dump.sheets.size(), 2u);
  EXPECT_EQ(dump.sheets[0].name, "Лист1");
  EXPECT_EQ(dump.sheets[1].name, "Лист2");
  EXPECT_EQ(dump.active, "Лист2");
  // Only the active tab selected: two would open grouped in Excel.
  EXPECT_FALSE(dump.sheets[0].tabSelected);
  EXPECT_TRUE(dump.sheets[1].tabSelected);
  // C4 is the top-left cell of the scrolling area, so columns A and B and rows 1 to 3 stay fixed.
  for (const auto& sheet : dump.sheets) EXPECT_EQ(sheet.freeze, "C4") << sheet.name;
  EXPECT_EQ(dump.sheets[0].activeCell, "D6");
}

TEST_F(XlsxWriterContent, CellsKeepValuesTypesFormatsAndFonts) {
  struct Expected {
    const char* sheet;
    const char* at;
    DumpedCell cell;
  };
  // The first three texts of a cell are its type, value and number format, and the last is its
  // font colour. A3 must stay the text 007 and not turn into the number 7. E5 has a format but no
  // value, and it must still be written, or its look would be lost; it reads as type n with the
  // value "-".
  const std::vector<Expected> expected = {
      {"Лист1", "A1", {"s", "Номер", "@", true, kRed}},
      {"Лист1", "B1", {"s", "Имя", "General", true, "-"}},
      {"Лист1", "A2", {"n", "42", "General", false, "-"}},
      {"Лист1", "B2", {"s", "Привет, мир", "@", false, "-"}},
      {"Лист1", "C2", {"b", "True", "General", false, "-"}},
      {"Лист1", "D2", {"n", "-1.5", "General", false, "-"}},
      {"Лист1", "A3", {"s", "007", "@", false, "-"}},
      {"Лист1", "B3", {"s", "красный", "@", true, kRed}},
      {"Лист1", "C3", {"b", "False", "General", false, "-"}},
      {"Лист1", "E5", {"n", "-", "@", false, "-"}},
      {"Лист2", "A1", {"s", "Второй лист", "General", true, "-"}},
      {"Лист2", "B1", {"n", "3.25", "General", false, "-"}},
      {"Лист2", "A2", {"s", "ошибка", "@", true, kRed}},
  };
  const auto dump = SaveAndRead(SampleBook());
  // The loop further down looks up only the expected addresses, so by itself it would miss extra
  // cells. With equal totals and each expected address found, the two sets must match.
  size_t cells = 0;
  for (const auto& sheet : dump.sheets) cells += sheet.cells.size();
  EXPECT_EQ(cells, expected.size()) << "cells that were never stored appeared";
  for (const auto& e : expected) {
    const auto& sheetCells = dump.GetSheet(e.sheet).cells;
    const auto found = sheetCells.find(e.at);
    // Stops the test here because the next check dereferences the iterator.
    ASSERT_NE(found, sheetCells.end()) << e.sheet << "!" << e.at;
    EXPECT_EQ(found->second, e.cell) << e.sheet << "!" << e.at << " read as " << found->second.type
                                     << " " << found->second.value << " "
                                     << found->second.format << " " << found->second.rgb;
  }
}

TEST_F(XlsxWriterContent, OneFormatPerDistinctStyle) {
  Workbook book;
  auto& sheet = book.AddSheet("Data");
  const uint16_t text = book.NumberFormatId("@");
  // 3000 cells share two styles: odd columns are bold with colour index 3, even columns are plain
  // with index 0, and both use "@". A writer that made a format for each cell would report
  // thousands of styles, not three.
  for (int row = 1; row <= 500; ++row)
    for (int column = 1; column <= 6; ++column)
      sheet.At(row, column) = Cell{std::string("x"), CellStyle{text, int16_t(column % 2 ? 3 : 0),
                                                               column % 2 == 1}};
  // The default look, "@", and "@" red bold.
  EXPECT_EQ(SaveAndRead(book).styles, 3u);
}

TEST_F(XlsxWriterContent, FontColoursFollowExcelsStandardPalette) {
  struct Case {
    int16_t colorIndex;
    const char* rgb;
  };
  // The indexes inside the palette run from 1 to 56. The cases 0 and 57 sit just outside each end,
  // where a lookup that is off by one would read a wrong colour or go past the table.
  const std::vector<Case> cases = {
      {1, "FF000000"},  {2, "FFFFFFFF"},  {3, kRed},        {4, "FF00FF00"},  {5, "FF0000FF"},
      {6, "FFFFFF00"},  {9, "FF800000"},  {10, "FF008000"}, {15, "FFC0C0C0"}, {16, "FF808080"},
      {22, "FFFF8080"}, {33, "FF00CCFF"}, {45, "FFFF9900"}, {46, "FFFF6600"}, {48, "FF969696"},
      {53, "FF993300"}, {55, "FF333399"}, {56, "FF333333"},
      // Outside the palette: automatic, like Excel's xlColorIndexAutomatic.
      {0, "-"},         {57, "-"},        {-4105, "-"},
  };
  Workbook book;
  auto& sheet = book.AddSheet("Colours");
  // Case i goes to row i + 1 because rows count from 1, so case 0 is read back from A1.
  for (size_t i = 0; i < cases.size(); ++i)
    sheet.At(int32_t(i) + 1, 1) = Cell{std::string("c"), CellStyle{0, cases[i].colorIndex, false}};
  const auto dump = SaveAndRead(book);
  const auto& cells = dump.GetSheet("Colours").cells;
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string at = "A" + std::to_string(i + 1);
    ASSERT_TRUE(cells.count(at)) << at;
    EXPECT_EQ(cells.at(at).rgb, cases[i].rgb) << "colour index " << cases[i].colorIndex;
  }
}

TEST_F(XlsxWriterContent, ValuesSurviveExactly) {
  // The value goes in as the model holds it, while expected is the text the dump shows for it,
  // such as "True" for a boolean.
  struct Case {
    CellValue value;
    const char* type;
    std::string expected;
  };
  // The run of 32767 letters is the longest text a cell can hold. "=1+2" must stay a string and
  // not become a formula. In the escape case only _x0041_ is a real escape: _x41_ has too few
  // digits, _X0041_ has a capital X and g is not a hex digit, so those three stay as they are.
  const std::vector<Case> cases = {
      {std::string("<a & b> \"q\" 'x'"), "s", "<a & b> \"q\" 'x'"},
      {std::string("две\nстроки\tи табуляция"), "s", "две\nстроки\tи табуляция"},
      {std::string("  пробелы по краям  "), "s", "  пробелы по краям  "},
      {std::string("ёЁ €𝄞"), "s", "ёЁ €𝄞"},
      {std::string(32767, 'L'), "s", std::string(32767, 'L')},
      {std::string("=1+2"), "s", "=1+2"},
      // Excel's escape for characters XML cannot hold; openpyxl keeps it as is.
      {std::string("a\x01z"), "s", "a_x0001_z"},
      // Text that looks like such an escape gets its underscore escaped.
      {std::string("_x0041_ _x41_ _X0041_ _x004g_"), "s", "_x005F_x0041_ _x41_ _X0041_ _x004g_"},
      {0.0, "n", "0"},
      {0.1, "n", "0.1"},
      {1.0 / 3.0, "n", "0.3333333333333333"},
      // libxlsxwriter writes 16 significant digits.
      {1234567.890123456, "n", "1234567.890123456"},
      {1e300, "n", "1e+300"},
      {-2.5e-300, "n", "-2.5e-300"},
      {123456789012345.0, "n", "123456789012345"},
      {true, "b", "True"},
  };
  Workbook book;
  auto& sheet = book.AddSheet("Values");
  // Only the value is assigned, so these cells keep the default style and the type comes from the
  // value alone.
  for (size_t i = 0; i < cases.size(); ++i) sheet.At(int32_t(i) + 1, 2).value = cases[i].value;
  const auto dump = SaveAndRead(book);
  const auto& cells = dump.GetSheet("Values").cells;
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string at = "B" + std::to_string(i + 1);
    ASSERT_TRUE(cells.count(at)) << at;
    EXPECT_EQ(cells.at(at).type, cases[i].type) << at;
    EXPECT_EQ(cells.at(at).value, cases[i].expected) << at;
  }
}

TEST_F(XlsxWriterContent, NumberFormatTextsSurvive) {
  // One quote, 62 letters of two bytes each, then a quote and a zero: 1 + 124 + 2 = 127 bytes. One
  // more letter would go over the limit.
  std::string longest = "\"";
  for (int i = 0; i < 62; ++i) longest += "Ж";
  longest += "\"0";  // 127 bytes, the most libxlsxwriter keeps
  const std::vector<std::string> formats = {"@", "0.00", "#,##0", "dd.mm.yyyy", "0\" шт.\"",
                                            "[Red]0;[Blue]-0", longest};
  Workbook book;
  auto& sheet = book.AddSheet("Formats");
  for (size_t i = 0; i < formats.size(); ++i)
    sheet.At(int32_t(i) + 1, 1) = Cell{1.5, CellStyle{book.NumberFormatId(formats[i]), 0, false}};
  // The formats are compared as text after the round trip, so quoting, colour sections and
  // non-ASCII letters must all come back unchanged.
  const auto dump = SaveAndRead(book);
  const auto& cells = dump.GetSheet("Formats").cells;
  for (size_t i = 0; i < formats.size(); ++i) {
    const std::string at = "A" + std::to_string(i + 1);
    ASSERT_TRUE(cells.count(at)) << at;
    EXPECT_EQ(cells.at(at).format, formats[i]) << at;
  }
}

TEST_F(XlsxWriterContent, SparseCellsLandAtTheirAddresses) {
  // These sit at the points where address arithmetic tends to slip: the step from Z to AA, the
  // last column XFD, the last row 1048576 and the corner where both meet.
  const std::vector<std::string> addresses = {"A1", "Z1", "AA2", "A1000", "XFD1", "A1048576",
                                              "XFD1048576"};
  Workbook book;
  auto& sheet = book.AddSheet("Sparse");
  // Stored out of order: the model sorts, the writer must follow rows in order.
  for (auto it = addresses.rbegin(); it != addresses.rend(); ++it) Put(sheet, *it, *it);
  const auto dump = SaveAndRead(book);
  const auto& cells = dump.GetSheet("Sparse").cells;
  // Each cell holds its own address as text, so a misplaced value shows up in the loop below. The
  // count rules out extra cells.
  ASSERT_EQ(cells.size(), addresses.size());
  for (const auto& at : addresses) {
    ASSERT_TRUE(cells.count(at)) << at;
    EXPECT_EQ(cells.at(at).value, at);
  }
}

TEST_F(XlsxWriterContent, NoFreezeAndFirstSheetActiveByDefault) {
  Workbook book;
  book.AddSheet("One");
  book.AddSheet("Two").FreezeAt(CellRef{1, 1});
  // CellRef takes the row first, so {2, 1} is A2: row 1 stays fixed and no column does.
  book.AddSheet("Three").FreezeAt(CellRef{2, 1});
  const auto dump = SaveAndRead(book);
  // No sheet was made active in the model, so the first one is opened and it alone should be
  // selected.
  EXPECT_EQ(dump.active, "One");
  EXPECT_TRUE(dump.sheets.at(0).tabSelected);
  EXPECT_FALSE(dump.sheets.at(1).tabSelected);
  EXPECT_EQ(dump.GetSheet("One").freeze, "-");
  // A1 as the top-left of the scrolling area freezes nothing.
  EXPECT_EQ(dump.GetSheet("Two").freeze, "-");
  EXPECT_EQ(dump.GetSheet("Three").freeze, "A2");
}

TEST_F(XlsxWriterContent, LongestCyrillicSheetNameIsAccepted) {
  // 31 characters but 62 bytes: the limit counts characters.
  std::string name;
  for (int i = 0; i < 31; ++i) name += "Ж";
  Workbook book;
  book.AddSheet(name);
  EXPECT_EQ(SaveAndRead(book).sheets.at(0).name, name);
}

}  // namespace
