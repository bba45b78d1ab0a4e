// Reading each supported format: sheet names, values and their types.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestFiles.h"
#include "platform/spreadsheet/io/WorkbookReader.h"

namespace {

using spreadsheet::CellValue;
using spreadsheet::Sheet;
using spreadsheet::Workbook;
using namespace readers_test;

struct Expected {
  const char* ref;
  CellValue value;
};

std::vector<std::string> SheetNames(const Workbook& book) {
  std::vector<std::string> names;
  for (const auto& sheet : book.Sheets()) names.push_back(sheet->Name());
  return names;
}

// Checks in both directions: each listed cell must have its value, and the equal count shows that
// the sheet stores nothing else. ValueAt gives an empty value for an absent cell, so a missing one
// fails on its value too.
void ExpectCells(const Sheet& sheet, const std::vector<Expected>& cells) {
  for (const Expected& cell : cells)
    EXPECT_EQ(ValueAt(sheet, cell.ref), cell.value) << sheet.Name() << "!" << cell.ref;
  EXPECT_EQ(sheet.CellCount(), cells.size()) << sheet.Name() << ": unexpected extra cells";
}

// The journal fixture, made by LibreOffice from journal.fods into each format.
const std::vector<Expected> kJournalLinks = {
    {"A1", std::string("Станция")},      {"B1", std::string("Линия")},
    {"C1", std::string("Аварии")},       {"A2", std::string("Москва-Центр")},
    {"B2", 12.0},                        {"C2", 3.5},
    {"A3", 42.0},                        {"B3", std::string("Тверь ПЦМ")},
    {"C3", -0.25},                       {"A5", 43.0},
    {"B5", true},                        {"C5", std::string("две  строки\nвторая")}};
const std::vector<Expected> kJournalNotes = {{"A1", std::string("Примечание")},
                                             {"B2", 1000000.0}};

// The parameter is a fixture's file name. The formats share one table of expectations, so a
// difference between readers shows up as a failure of that format alone.
class JournalFormats : public ::testing::TestWithParam<const char*> {};

TEST_P(JournalFormats, ReadsSheetsValuesAndTypes) {
  const auto book = spreadsheet::ReadWorkbookFile(Fixture(GetParam()));
  ASSERT_EQ(SheetNames(*book), (std::vector<std::string>{"Links", "Справка"}));
  // A copy, because the .xls branch edits it by index and the shared table must stay whole.
  std::vector<Expected> links = kJournalLinks;
  if (std::string(GetParam()).ends_with(".xls")) {
    // FreeXL reads booleans as numbers and skips formula cells altogether.
    links[10].value = 1.0;
    // Index 9 is A5, the formula cell. It goes after index 10 (B5) has been changed; erasing first
    // would move B5 down to 9, and the assignment would hit C5 instead.
    links.erase(links.begin() + 9);
  }
  ExpectCells(*book->Sheets()[0], links);
  ExpectCells(*book->Sheets()[1], kJournalNotes);
  // Rows count from 1, so this is the gap between A3 and A5.
  EXPECT_TRUE(book->Sheets()[0]->Rows().Count(4) == 0) << "the empty row stays empty";
}

INSTANTIATE_TEST_SUITE_P(LibreOfficeMade, JournalFormats,
                         ::testing::Values("journal.xlsx", "journal.ods", "journal.xls"));

// The file is opened by a path relative to the working directory, so an absolute Path() has to
// come from the reader. The last check asks whether both paths lead to the same file, so a
// different spelling of the path does not fail it.
TEST(WorkbookIdentity, NameIsFileNameAndPathIsAbsolute) {
  const std::string relative =
      std::filesystem::relative(Fixture("journal.xlsx"), std::filesystem::current_path());
  const auto book = spreadsheet::ReadWorkbookFile(relative);
  EXPECT_EQ(book->Name(), "journal.xlsx");
  EXPECT_TRUE(std::filesystem::path(book->Path()).is_absolute()) << book->Path();
  EXPECT_TRUE(std::filesystem::equivalent(book->Path(), Fixture("journal.xlsx")));
}

// The twelve cells listed for the first sheet leave out A5, and the count in ExpectCells is what
// proves that the reader stored nothing there.
TEST(OpenpyxlXlsx, ReadsBooleansNumbersAndFormulaWithoutCache) {
  const auto book = spreadsheet::ReadWorkbookFile(Fixture("openpyxl.xlsx"));
  ASSERT_EQ(SheetNames(*book), (std::vector<std::string>{"Аварии", "Пустой лист"}));
  // A5 holds a formula openpyxl saved without a cached result: no value.
  ExpectCells(*book->Sheets()[0],
              {{"A1", std::string("Станция")}, {"B1", std::string("Линия")},
               {"C1", std::string("Счёт")},    {"D1", std::string("Норма")},
               {"A2", std::string("Москва-Центр")}, {"B2", 7.0},
               {"C2", 2.75},                   {"D2", true},
               {"A4", std::string("Тверь")},   {"B4", 1234567.0},
               {"C4", -0.5},                   {"D4", false}});
  // In spite of its name this sheet has one cell, away from A1, so the empty rows and columns
  // before it must not shift it.
  ExpectCells(*book->Sheets()[1], {{"C3", std::string("одна ячейка")}});
}

// A csv file becomes one sheet named after the file without its extension. The expected strings
// are UTF-8, so they match only if the bytes were converted from Windows-1251. The other types
// still hold: 12.0 and -0.25 must arrive as numbers, and the two-line text in C5 as one cell.
TEST(CsvFiles, ReadsWindows1251JournalWithSemicolons) {
  const auto book = spreadsheet::ReadWorkbookFile(Fixture("journal-cp1251.csv"));
  ASSERT_EQ(SheetNames(*book), (std::vector<std::string>{"journal-cp1251"}));
  std::vector<Expected> links = kJournalLinks;
  links[10].value = std::string("TRUE");  // csv has no booleans
  ExpectCells(*book->Sheets()[0], links);
}

// A byte order mark left in the text would become part of A1 and break its comparison. C2 holds
// both a comma and quote marks, and C3 a line break, and none of these may split the cell.
TEST(CsvFiles, ReadsUtf8WithBomAndQuotedCommas) {
  const auto book = spreadsheet::ReadWorkbookFile(Fixture("bom-utf8.csv"));
  ASSERT_EQ(SheetNames(*book), (std::vector<std::string>{"bom-utf8"}));
  ExpectCells(*book->Sheets()[0],
              {{"A1", std::string("Станция")}, {"B1", std::string("Значение")},
               {"C1", std::string("Примечание")}, {"A2", std::string("Москва-Центр")},
               {"B2", 12.0}, {"C2", std::string("сказал \"да\", потом")},
               {"A3", std::string("Тверь")}, {"B3", -3.25}, {"C3", std::string("две\nстроки")}});
}

// Real files are copied under other names, and the first sheet's name tells whether the right
// reader took them. The names range from a capitalised extension to none at all.
TEST(Dispatch, ExtensionCaseDoesNotMatterAndUnknownIsSniffed) {
  TempDir dir;
  const std::vector<std::pair<std::string, std::string>> copies = {
      {"journal.xlsx", "UPPER.XLSX"}, {"journal.xlsx", "macro.xlsm"},
      {"journal.ods", "noext"},       {"journal.xlsx", "journal.bin"},
      {"journal.xls", "legacy.dat"},  {"bom-utf8.csv", "export.TXT"}};
  for (const auto& [from, to] : copies) {
    WriteBytes(dir.File(to), ReadBytes(Fixture(from)));
    const auto book = spreadsheet::ReadWorkbookFile(dir.File(to));
    EXPECT_FALSE(book->Sheets().empty()) << to;
    // The Excel and OpenDocument copies keep the sheet name stored inside them, while csv takes it
    // from the new file name: "export.TXT" gives "export".
    const std::string firstName = from.starts_with("bom") ? std::filesystem::path(to).stem().string()
                                                          : std::string("Links");
    EXPECT_EQ(book->Sheets()[0]->Name(), firstName) << to;
  }
}

// Neither the extension nor the content points to a workbook format, so the text is read as csv:
// "a;1" splits at the semicolon into the text "a" and the number 1.0.
TEST(Dispatch, UnknownExtensionWithTextIsCsv) {
  TempDir dir;
  WriteBytes(dir.File("data.log"), "a;1\nb;2\n");
  const auto book = spreadsheet::ReadWorkbookFile(dir.File("data.log"));
  ASSERT_EQ(SheetNames(*book), (std::vector<std::string>{"data"}));
  ExpectCells(*book->Sheets()[0], {{"A1", std::string("a")}, {"B1", 1.0},
                                   {"A2", std::string("b")}, {"B2", 2.0}});
}

}  // namespace

namespace {

TEST(CsvFiles, ReadsExcelUnicodeTextWithTabs) {
  TempDir dir;
  // "Тверь\t5\r\n" in UTF-16LE with its byte order mark, as Excel saves "Unicode text".
  const std::string utf16("\xFF\xFE\x22\x04\x32\x04\x35\x04\x40\x04\x4C\x04\t\0" "5\0\r\0\n\0", 20);
  WriteBytes(dir.File("unicode.txt"), utf16);
  const auto book = spreadsheet::ReadWorkbookFile(dir.File("unicode.txt"));
  ExpectCells(*book->Sheets()[0], {{"A1", std::string("Тверь")}, {"B1", 5.0}});
}

}  // namespace
