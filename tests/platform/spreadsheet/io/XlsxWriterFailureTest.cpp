// A save that cannot finish must say why and leave the old file as it was.
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/spreadsheet/io/WorkbookFileError.h"
#include "platform/spreadsheet/model/Model.h"
#include "platform/spreadsheet/io/XlsxWriter.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"
#include "tests/support/XlsxDump.h"

namespace {

using spreadsheet::Workbook;
using Names = std::set<std::string>;

std::string saveMessage(const std::string& path, const std::string& reason) {
  return "Cannot save workbook '" + path + "': " + reason;
}

// The message writeXlsx raised, or "" when it saved.
std::string saveFailure(const Workbook& book, const std::string& path) {
  try {
    spreadsheet::writeXlsx(book, path);
  } catch (const spreadsheet::WorkbookFileError& e) {
    return e.what();
  }
  return {};
}

Workbook bookWithSheets(const std::vector<std::string>& names) {
  Workbook book;
  for (const auto& name : names) book.addSheet(name).at(1, 1).value = std::string("данные");
  return book;
}

std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

struct ModelCase {
  const char* what;
  std::function<Workbook()> build;
  std::string reason;
};

std::vector<ModelCase> modelCases() {
  const std::string tooLong = lxw_strerror(LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED);
  const std::string badCharacter = lxw_strerror(LXW_ERROR_INVALID_SHEETNAME_CHARACTER);
  const std::string used = lxw_strerror(LXW_ERROR_SHEETNAME_ALREADY_USED);
  std::vector<ModelCase> cases = {
      {"32 letters", [] { return bookWithSheets({std::string(32, 'A')}); }, tooLong},
      {"32 Cyrillic letters", [] { return bookWithSheets({repeat("Ж", 32)}); }, tooLong},
      {"apostrophe first",
       [] { return bookWithSheets({"'Лист"}); },
       lxw_strerror(LXW_ERROR_SHEETNAME_START_END_APOSTROPHE)},
      {"same name in other case", [] { return bookWithSheets({"Data", "DATA"}); }, used},
      {"same Cyrillic name in other case", [] { return bookWithSheets({"Лист1", "лИСТ1"}); }, used},
      {"empty name", [] { return bookWithSheets({""}); }, "Worksheet name is empty."},
      {"bad name after a sheet with data",
       [] { return bookWithSheets({"Хороший", "Плохой?"}); }, badCharacter},
      {"text longer than a cell holds",
       [] {
         Workbook book = bookWithSheets({"Лист1"});
         book.sheets()[0]->at(2, 1).value = std::string(32768, 'x');
         return book;
       },
       lxw_strerror(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)},
      {"number format longer than libxlsxwriter keeps",
       [] {
         Workbook book = bookWithSheets({"Лист1"});
         // 63 two-byte letters in quotes: 128 bytes.
         const uint16_t format = book.numberFormatId("\"" + repeat("Ж", 63) + "\"");
         book.sheets()[0]->at(1, 1) = spreadsheet::Cell{std::string("x"), spreadsheet::CellStyle{format, 0, false}};
         return book;
       },
       lxw_strerror(LXW_ERROR_128_STRING_LENGTH_EXCEEDED)},
  };
  for (const char* c : {"[", "]", ":", "*", "?", "/", "\\"})
    cases.push_back({c, [c] { return bookWithSheets({std::string("Лист") + c}); }, badCharacter});
  for (double number : {std::nan(""), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()}) {
    cases.push_back({"number that is not finite",
                     [number] {
                       Workbook book = bookWithSheets({"Лист1"});
                       book.sheets()[0]->at(3, 3).value = number;
                       return book;
                     },
                     "A cell holds a number that is not finite."});
  }
  return cases;
}

TEST(XlsxWriterFailure, ModelThatCannotBeSavedKeepsTheOldFile) {
  for (const ModelCase& c : modelCases()) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    const std::string path = folder.file("книга.xlsx");
    WriteBytes(path, "old workbook");
    EXPECT_EQ(saveFailure(c.build(), path), saveMessage(path, c.reason));
    EXPECT_EQ(ReadBytes(path), "old workbook");
    EXPECT_EQ(folder.entries(), Names{"книга.xlsx"});
  }
}

TEST(XlsxWriterFailure, PlaceThatCannotHoldTheFileLeavesNothingBehind) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> prepare;
    std::string target;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"missing folder", [](const TempDir&) {}, "нет/книга.xlsx", "No such file or directory"},
      {"parent is a regular file",
       [](const TempDir& f) { WriteBytes(f.file("plain"), "keep"); },
       "plain/книга.xlsx", "Not a directory"},
      {"target is a folder",
       [](const TempDir& f) {
         std::filesystem::create_directory(f.file("book.xlsx"));
         WriteBytes(f.file("book.xlsx/inner"), "keep");
       },
       "book.xlsx", "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    c.prepare(folder);
    const Names before = folder.entries();
    const std::string path = folder.file(c.target);
    EXPECT_EQ(saveFailure(bookWithSheets({"Лист1"}), path), saveMessage(path, c.reason));
    EXPECT_EQ(folder.entries(), before);
  }
}

// libxlsxwriter's own temporary files get cut short too, which it does not
// notice; the cause is named all the same.
TEST(XlsxWriterFailure, WritesCutShortNeverReplaceTheOldFile) {
  Workbook book;
  auto& sheet = book.addSheet("Лист1");
  for (int row = 1; row <= 2000; ++row)
    for (int column = 1; column <= 20; ++column)
      sheet.at(row, column).value = "текст " + std::to_string(row * column);
  for (rlim_t limit : {4096, 50000, 150000, 300000, 1000000}) {
    SCOPED_TRACE(limit);
    TempDir folder;
    const std::string path = folder.file("книга.xlsx");
    WriteBytes(path, "old workbook");
    std::string failure;
    {
      testing_files::FileSizeLimit fileSizeLimit(limit);
      failure = saveFailure(book, path);
    }
    EXPECT_EQ(folder.entries(), Names{"книга.xlsx"});
    if (failure.empty()) {
      // Only when everything fitted: then the file must be whole.
      const auto dump = testing_xlsx::dumpXlsx(path);
      EXPECT_EQ(dump.sheet("Лист1").cells.size(), 40000u);
      continue;
    }
    EXPECT_EQ(failure, saveMessage(path, "File too large"));
    EXPECT_EQ(ReadBytes(path), "old workbook");
  }
}

TEST(XlsxWriterFailure, SavingOverAnExistingWorkbookReplacesIt) {
  TempDir folder;
  const std::string path = folder.file("книга.xlsx");
  spreadsheet::writeXlsx(bookWithSheets({"Старый", "Лишний"}), path);
  spreadsheet::writeXlsx(bookWithSheets({"Новый"}), path);
  const auto dump = testing_xlsx::dumpXlsx(path);
  ASSERT_EQ(dump.sheets.size(), 1u);
  EXPECT_EQ(dump.sheets[0].name, "Новый");
  EXPECT_EQ(folder.entries(), Names{"книга.xlsx"});
}

TEST(XlsxWriterFailure, BytesThatAreNotUtf8DoNotSpoilTheFile) {
  TempDir folder;
  const std::string path = folder.file("книга.xlsx");
  Workbook book;
  auto& sheet = book.addSheet("Лист\xff");
  sheet.at(1, 1).value = std::string("a\xff" "b");
  sheet.at(2, 1).value = std::string("\xd0");            // cut two-byte letter
  sheet.at(3, 1).value = std::string("\xed\xa0\x80z");   // surrogate
  sheet.at(4, 1).value = std::string("\xef\xbf\xbfq");   // U+FFFF, not an XML character
  sheet.at(5, 1).value = std::string("\xc0\xafok");      // overlong '/'
  sheet.at(6, 1).value = std::string("ok Ж 𝄞");
  spreadsheet::writeXlsx(book, path);
  const auto dump = testing_xlsx::dumpXlsx(path);
  const std::string bad = "\xef\xbf\xbd";
  ASSERT_EQ(dump.sheets.size(), 1u);
  EXPECT_EQ(dump.sheets[0].name, "Лист" + bad);
  const auto& cells = dump.sheets[0].cells;
  EXPECT_EQ(cells.at("A1").value, "a" + bad + "b");
  EXPECT_EQ(cells.at("A2").value, bad);
  EXPECT_EQ(cells.at("A3").value, bad + bad + bad + "z");
  EXPECT_EQ(cells.at("A4").value, bad + bad + bad + "q");
  EXPECT_EQ(cells.at("A5").value, bad + bad + "ok");
  EXPECT_EQ(cells.at("A6").value, "ok Ж 𝄞");
}

}  // namespace
