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

// Builds the whole expected message. Tests compare it exactly, so the path in the error must be
// the one the caller passed and not the name of a temporary file.
std::string SaveMessage(const std::string& path, const std::string& reason) {
  return "Cannot save workbook '" + path + "': " + reason;
}

// The message writeXlsx raised, or "" when it saved.
std::string SaveFailureMessage(const Workbook& book, const std::string& path) {
  // Only WorkbookFileError counts as a reported failure. An exception of another type passes
  // through and fails the test.
  try {
    spreadsheet::WriteXlsx(book, path);
  } catch (const spreadsheet::WorkbookFileError& e) {
    return e.what();
  }
  return {};
}

// Gives each sheet one text cell in A1. Bad, empty and repeated names are passed straight to the
// model, because the tests expect the refusal to come from the save and not from building the
// book.
Workbook BookWithSheets(const std::vector<std::string>& names) {
  Workbook book;
  for (const auto& name : names) book.AddSheet(name).At(1, 1).value = std::string("данные");
  return book;
}

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The model is built by a function, so it is made only when its case runs. That call happens
// outside the try block of SaveFailureMessage, so an exception thrown while building is not
// mistaken for a failed save.
struct ModelCase {
  const char* what;
  std::function<Workbook()> build;
  std::string reason;
};

std::vector<ModelCase> ModelCases() {
  // Asking the library for its own texts keeps the expected reasons in step with the libxlsxwriter
  // in use. The reasons for an empty name and for a number that is not finite are spelled out, as
  // they are not taken from lxw_strerror.
  const std::string tooLong = lxw_strerror(LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED);
  const std::string badCharacter = lxw_strerror(LXW_ERROR_INVALID_SHEETNAME_CHARACTER);
  const std::string used = lxw_strerror(LXW_ERROR_SHEETNAME_ALREADY_USED);
  // The Cyrillic pair differs only in case, so comparing names with ASCII case rules would let it
  // through. The case with a good sheet first checks that a later bad name still stops the whole
  // save.
  std::vector<ModelCase> cases = {
      {"32 letters", [] { return BookWithSheets({std::string(32, 'A')}); }, tooLong},
      {"32 Cyrillic letters", [] { return BookWithSheets({Repeat("Ж", 32)}); }, tooLong},
      {"apostrophe first",
       [] { return BookWithSheets({"'Лист"}); },
       lxw_strerror(LXW_ERROR_SHEETNAME_START_END_APOSTROPHE)},
      {"same name in other case", [] { return BookWithSheets({"Data", "DATA"}); }, used},
      {"same Cyrillic name in other case", [] { return BookWithSheets({"Лист1", "лИСТ1"}); }, used},
      {"empty name", [] { return BookWithSheets({""}); }, "Worksheet name is empty."},
      {"bad name after a sheet with data",
       [] { return BookWithSheets({"Хороший", "Плохой?"}); }, badCharacter},
      {"text longer than a cell holds",
       [] {
         Workbook book = BookWithSheets({"Лист1"});
         // One character over the limit of 32767.
         book.Sheets()[0]->At(2, 1).value = std::string(32768, 'x');
         return book;
       },
       lxw_strerror(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)},
      {"number format longer than libxlsxwriter keeps",
       [] {
         Workbook book = BookWithSheets({"Лист1"});
         // 63 two-byte letters in quotes: 128 bytes.
         const uint16_t format = book.NumberFormatId("\"" + Repeat("Ж", 63) + "\"");
         book.Sheets()[0]->At(1, 1) = spreadsheet::Cell{std::string("x"), spreadsheet::CellStyle{format, 0, false}};
         return book;
       },
       lxw_strerror(LXW_ERROR_128_STRING_LENGTH_EXCEEDED)},
  };
  // The pointers refer to string literals, which live as long as the program, so both the case
  // name and the lambda can keep them after the loop ends.
  for (const char* c : {"[", "]", ":", "*", "?", "/", "\\"})
    cases.push_back({c, [c] { return BookWithSheets({std::string("Лист") + c}); }, badCharacter});
  // The lambda must capture number by value, since it runs long after the loop variable is gone.
  for (double number : {std::nan(""), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()}) {
    cases.push_back({"number that is not finite",
                     [number] {
                       Workbook book = BookWithSheets({"Лист1"});
                       book.Sheets()[0]->At(3, 3).value = number;
                       return book;
                     },
                     "A cell holds a number that is not finite."});
  }
  return cases;
}

TEST(XlsxWriterFailure, ModelThatCannotBeSavedKeepsTheOldFile) {
  for (const ModelCase& c : ModelCases()) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    const std::string path = folder.File("книга.xlsx");
    // These bytes are not a workbook, so any write to the target would change them visibly.
    WriteBytes(path, "old workbook");
    EXPECT_EQ(SaveFailureMessage(c.build(), path), SaveMessage(path, c.reason));
    EXPECT_EQ(ReadBytes(path), "old workbook");
    // The old file must be the only entry, which also shows that no half-written temporary file
    // was left in the folder.
    EXPECT_EQ(folder.Entries(), Names{"книга.xlsx"});
  }
}

TEST(XlsxWriterFailure, PlaceThatCannotHoldTheFileLeavesNothingBehind) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> prepare;
    std::string target;
    std::string reason;
  };
  // The reasons are the system's own texts for ENOENT, ENOTDIR and EISDIR, so the original error
  // code has to survive until the message is built.
  const std::vector<Case> cases = {
      {"missing folder", [](const TempDir&) {}, "нет/книга.xlsx", "No such file or directory"},
      {"parent is a regular file",
       [](const TempDir& f) { WriteBytes(f.File("plain"), "keep"); },
       "plain/книга.xlsx", "Not a directory"},
      {"target is a folder",
       [](const TempDir& f) {
         std::filesystem::create_directory(f.File("book.xlsx"));
         WriteBytes(f.File("book.xlsx/inner"), "keep");
       },
       "book.xlsx", "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    c.prepare(folder);
    // Taken after prepare, so what the setup created is not counted as something left over by the
    // save.
    const Names before = folder.Entries();
    const std::string path = folder.File(c.target);
    EXPECT_EQ(SaveFailureMessage(BookWithSheets({"Лист1"}), path), SaveMessage(path, c.reason));
    EXPECT_EQ(folder.Entries(), before);
  }
}

// libxlsxwriter's own temporary files get cut short too, which it does not
// notice; the cause is named all the same.
TEST(XlsxWriterFailure, WritesCutShortNeverReplaceTheOldFile) {
  // 2000 rows of 20 columns make 40000 cells, the count a complete file must show below.
  Workbook book;
  auto& sheet = book.AddSheet("Лист1");
  for (int row = 1; row <= 2000; ++row)
    for (int column = 1; column <= 20; ++column)
      sheet.At(row, column).value = "текст " + std::to_string(row * column);
  // The rising limits stop the save at different stages, from the first few kilobytes to near or
  // past the full size. Which of them fail is not fixed here; each must end in a whole new file or
  // an untouched old one.
  for (rlim_t limit : {4096, 50000, 150000, 300000, 1000000}) {
    SCOPED_TRACE(limit);
    TempDir folder;
    const std::string path = folder.File("книга.xlsx");
    WriteBytes(path, "old workbook");
    std::string failure;
    {
      // The inner block keeps the limit in force for the save alone. The old file is written
      // before it and the dump is made after it, so neither can be cut short.
      testing_files::FileSizeLimit fileSizeLimit(limit);
      failure = SaveFailureMessage(book, path);
    }
    // Holds for both outcomes, so it is checked before they part.
    EXPECT_EQ(folder.Entries(), Names{"книга.xlsx"});
    if (failure.empty()) {
      // Only when everything fitted: then the file must be whole.
      const auto dump = testing_xlsx::DumpXlsx(path);
      EXPECT_EQ(dump.GetSheet("Лист1").cells.size(), 40000u);
      continue;
    }
    EXPECT_EQ(failure, SaveMessage(path, "File too large"));
    EXPECT_EQ(ReadBytes(path), "old workbook");
  }
}

TEST(XlsxWriterFailure, SavingOverAnExistingWorkbookReplacesIt) {
  TempDir folder;
  const std::string path = folder.File("книга.xlsx");
  // The first book has two sheets and the second has one, so a single sheet at the end means the
  // file was replaced and not added to.
  spreadsheet::WriteXlsx(BookWithSheets({"Старый", "Лишний"}), path);
  spreadsheet::WriteXlsx(BookWithSheets({"Новый"}), path);
  const auto dump = testing_xlsx::DumpXlsx(path);
  ASSERT_EQ(dump.sheets.size(), 1u);
  EXPECT_EQ(dump.sheets[0].name, "Новый");
  EXPECT_EQ(folder.Entries(), Names{"книга.xlsx"});
}

TEST(XlsxWriterFailure, BytesThatAreNotUtf8DoNotSpoilTheFile) {
  TempDir folder;
  const std::string path = folder.File("книга.xlsx");
  Workbook book;
  auto& sheet = book.AddSheet("Лист\xff");
  // The literal is split because b is a hex digit: "\xffb" would be read as one escape that does
  // not fit in a char.
  sheet.At(1, 1).value = std::string("a\xff" "b");
  sheet.At(2, 1).value = std::string("\xd0");            // cut two-byte letter
  sheet.At(3, 1).value = std::string("\xed\xa0\x80z");   // surrogate
  sheet.At(4, 1).value = std::string("\xef\xbf\xbfq");   // U+FFFF, not an XML character
  sheet.At(5, 1).value = std::string("\xc0\xafok");      // overlong '/'
  sheet.At(6, 1).value = std::string("ok Ж 𝄞");
  spreadsheet::WriteXlsx(book, path);
  const auto dump = testing_xlsx::DumpXlsx(path);
  // The UTF-8 form of U+FFFD, the replacement character. It stands in once for each rejected byte
  // and not once for each sequence.
  const std::string bad = "\xef\xbf\xbd";
  ASSERT_EQ(dump.sheets.size(), 1u);
  EXPECT_EQ(dump.sheets[0].name, "Лист" + bad);
  const auto& cells = dump.sheets[0].cells;
  EXPECT_EQ(cells.at("A1").value, "a" + bad + "b");
  EXPECT_EQ(cells.at("A2").value, bad);
  // The three bytes of the surrogate give three replacements, and the z after them is kept. The
  // overlong slash in A5 has two bytes and so gives two.
  EXPECT_EQ(cells.at("A3").value, bad + bad + bad + "z");
  EXPECT_EQ(cells.at("A4").value, bad + bad + bad + "q");
  EXPECT_EQ(cells.at("A5").value, bad + bad + "ok");
  // A valid letter of four bytes next to a two-byte one must pass through unchanged.
  EXPECT_EQ(cells.at("A6").value, "ok Ж 𝄞");
}

}  // namespace
