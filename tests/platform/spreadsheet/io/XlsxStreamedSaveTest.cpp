// The streamed save writes the same XML parts as libxlsxwriter writing every
// cell itself, through either deflater, and falls back to that plain way
// when libxlsxwriter's parts come in a shape it does not know.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/spreadsheet/io/XlsxWriter.h"
#include "platform/spreadsheet/io/ZipArchive.h"
#include "platform/spreadsheet/model/Model.h"
#include "tests/platform/spreadsheet/io/SampleBook.h"
#include "tests/support/TempDir.h"

namespace {

using spreadsheet::CellStyle;
using spreadsheet::Workbook;
using spreadsheet::io::DeflaterKind;
using spreadsheet::io::XlsxSaveOptions;
using spreadsheet::io::XlsxSaveWay;
using testing_xlsx::Put;

using Parts = std::map<std::string, std::string>;

// Every part of the package by name; core.xml's times masked, as each save
// stamps its own.
Parts ReadParts(const std::string& path) {
  spreadsheet::io::ZipArchive archive;
  archive.Open(path);
  Parts parts;
  for (uint64_t i = 0; i < archive.EntryCount(); ++i) {
    std::string& bytes = parts[archive.EntryName(i)];
    archive.ReadEntryInPieces(i, std::numeric_limits<uint64_t>::max(),
                              [&](std::string_view piece) { bytes.append(piece); });
  }
  auto& core = parts["docProps/core.xml"];
  core = std::regex_replace(core, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)"), "TIME");
  return parts;
}

void ExpectSameParts(const Parts& expected, const Parts& actual) {
  ASSERT_EQ(expected.size(), actual.size());
  for (const auto& [name, bytes] : expected) {
    ASSERT_TRUE(actual.count(name)) << name;
    EXPECT_EQ(actual.at(name), bytes) << name;
  }
}

std::string AllBytes(int from, int to) {
  std::string text;
  for (int c = from; c <= to; ++c) text += static_cast<char>(c);
  return text;
}

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Texts that take every path of the escaping and of xml:space.
std::vector<std::string> Texts() {
  return {"plain", "Привет, мир", "a&b<c>d\"e'f", AllBytes(1, 0x1F) + "x", "x" + AllBytes(1, 0x1F),
          " leading", "trailing ", "\ttab", "tab\t", "\nline", "line\n", "cr\r", "\rcr", "\v", " ",
          "_x0041_ literal", "_x00", std::string("in\0side", 7), std::string("\0lost", 5), "a\xff" "b", "ok Ж 𝄞",
          std::string(32767, 'x'), Repeated("Ж", 1000) + " end", "1.5", "=A1"};
}

std::vector<double> Numbers() {
  return {0, -0.0, 1, -1.5, 0.1, 42, 1e20, 1.5e-300, 123456789012345678.0, 1.0 / 3, 4.9e-324,
          std::numeric_limits<double>::max(), 65535, 1e15, 1e16, 1e17};
}

// Both sheets' shapes of the tool (a wide table, a short list) and every
// kind of cell, with styles that first appear in a sheet's last row.
Workbook Corpus() {
  Workbook book;
  const uint16_t text = book.NumberFormatId("@");
  const uint16_t general = book.NumberFormatId("General");
  const uint16_t decimals = book.NumberFormatId("0.00");
  const std::vector<CellStyle> styles = {{}, {text, 0, false}, {text, 3, true}, {0, 0, true},
                                         {decimals, 10, false}, {general, 0, false}, {0, 999, false}};
  auto& table = book.AddSheet("Таблица");
  int row = 1;
  for (const std::string& value : Texts()) {
    Put(table, "A" + std::to_string(row), value, styles[row % styles.size()]);
    Put(table, "C" + std::to_string(row), value);
    ++row;
  }
  for (double value : Numbers()) {
    Put(table, "B" + std::to_string(row), value, styles[row % styles.size()]);
    ++row;
  }
  Put(table, "D" + std::to_string(row), true);
  Put(table, "E" + std::to_string(row), false, styles[2]);
  Put(table, "F" + std::to_string(row), std::monostate{}, styles[1]);
  Put(table, "G" + std::to_string(row), std::monostate{});
  Put(table, "H" + std::to_string(row), std::string(), styles[3]);
  Put(table, "I" + std::to_string(row), std::string());
  ++row;
  Put(table, "XFD" + std::to_string(row), 7.0, {0, 5, true});  // a style first used in the last row
  table.FreezeAt(spreadsheet::CellRef{2, 3});
  table.Select(spreadsheet::CellRef{5, 2});

  auto& list = book.AddSheet("Список");
  // A style first used here, before the first sheet's last row is written out.
  Put(list, "B2", std::string("один"), {0, 4, false});
  Put(list, "B3", std::string("два"), {0, 6, true});  // first and last row at once
  book.AddSheet("Пустой");
  auto& lone = book.AddSheet("Один");
  Put(lone, "C7", std::monostate{}, styles[4]);
  auto& chart = book.AddSheet("График");
  for (int r = 1; r <= 20; ++r) Put(chart, "A" + std::to_string(r), r * 1.5);
  spreadsheet::LineChart line;
  line.series.push_back({"ряд", spreadsheet::ParseSheetRange("График!A1:A20"), std::nullopt});
  chart.AddChart(line);
  book.SetActiveSheet(1);
  book.SetCustomProperty("Источник", "тест");
  return book;
}

class XlsxStreamedSave : public ::testing::Test {
 protected:
  Parts SaveParts(const Workbook& book, const XlsxSaveOptions& options, XlsxSaveWay expectedWay) {
    const std::string path = folder_.File("книга" + std::to_string(++saves_) + ".xlsx");
    EXPECT_EQ(spreadsheet::WriteXlsxWith(book, path, options), expectedWay);
    return ReadParts(path);
  }
  Parts PlainParts(const Workbook& book) {
    return SaveParts(book, XlsxSaveOptions{.streamSheets = false, .deflater = DeflaterKind::Fast, .reshapeSheetPart = {}}, XlsxSaveWay::Plain);
  }

  TempDir folder_;
  int saves_ = 0;
};

TEST_F(XlsxStreamedSave, EveryPartAsLibxlsxwriterWritesItThroughEitherDeflater) {
  const std::vector<std::pair<const char*, Workbook>> books = {
      {"corpus", Corpus()}, {"sample", testing_xlsx::SampleBook()}, {"one empty sheet", [] {
         Workbook book;
         book.AddSheet("Лист1");
         return book;
       }()}};
  for (const auto& [what, book] : books) {
    SCOPED_TRACE(what);
    const Parts plain = PlainParts(book);
    for (DeflaterKind kind : {DeflaterKind::Fast, DeflaterKind::Zlib}) {
      SCOPED_TRACE(kind == DeflaterKind::Fast ? "fast" : "zlib");
      ExpectSameParts(plain, SaveParts(book, XlsxSaveOptions{.streamSheets = true, .deflater = kind, .reshapeSheetPart = {}}, XlsxSaveWay::Streamed));
    }
  }
}

TEST_F(XlsxStreamedSave, AnotherShapeOfTheSheetPartFallsBackToThePlainWay) {
  const Workbook book = Corpus();
  const Parts plain = PlainParts(book);
  const auto replace = [](std::string from, std::string to) {
    return [from, to](std::string& part) {
      const size_t at = part.find(from);
      if (at != std::string::npos) part.replace(at, from.size(), to);
    };
  };
  const std::vector<std::pair<const char*, std::function<void(std::string&)>>> shapes = {
      {"rows written open", replace("<sheetData/>", "<sheetData></sheetData>")},
      {"no rows element", replace("<sheetData/>", "")},
      {"dimension written otherwise", replace("<dimension ref=\"A1\"/>", "<dimension ref=\"A1:A1\"/>")},
      {"no dimension", replace("<dimension ref=\"A1\"/>", "")},
      {"rows before the dimension", replace("<dimension ref=\"A1\"/>", "<sheetData/><dimension ref=\"A1\"/>")},
      {"rows twice", replace("<sheetData/>", "<sheetData/><sheetData/>")},
  };
  for (const auto& [what, reshape] : shapes) {
    SCOPED_TRACE(what);
    ExpectSameParts(plain, SaveParts(book, XlsxSaveOptions{.streamSheets = true, .deflater = DeflaterKind::Fast, .reshapeSheetPart = reshape}, XlsxSaveWay::Plain));
  }
}

}  // namespace
