// What the writer saves, the project's own reader reads back the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/spreadsheet/model/Model.h"
#include "platform/spreadsheet/io/WorkbookReader.h"
#include "platform/spreadsheet/io/XlsxWriter.h"
#include "tests/support/TempDir.h"
#include "tests/platform/spreadsheet/io/SampleBook.h"

namespace {

using spreadsheet::CellValue;
using spreadsheet::Sheet;
using spreadsheet::Workbook;

// Cells worth a value: the file has no way to tell these from absent ones.
bool HoldsValue(const CellValue& value) {
  if (std::holds_alternative<std::monostate>(value)) return false;
  const auto* text = std::get_if<std::string>(&value);
  return !text || !text->empty();
}

std::string Describe(const CellValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return "text '" + *text + "'";
  if (const auto* number = std::get_if<double>(&value)) return "number " + std::to_string(*number);
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "TRUE" : "FALSE";
  return "empty";
}

void ExpectSameValues(const Sheet& saved, const Sheet& read) {
  SCOPED_TRACE(saved.Name());
  size_t savedCount = 0;
  for (const auto& [row, cells] : saved.Rows()) {
    for (const auto& [column, cell] : cells) {
      if (!HoldsValue(cell.value)) continue;
      ++savedCount;
      const auto back = read.Find(row, column);
      const std::string at = spreadsheet::CellAddress({row, column});
      ASSERT_TRUE(back) << at << " lost";
      EXPECT_EQ(back->value, cell.value)
          << at << ": saved " << Describe(cell.value) << ", read " << Describe(back->value);
    }
  }
  size_t readCount = 0;
  for (const auto& [row, cells] : read.Rows())
    for (const auto& [column, cell] : cells) readCount += HoldsValue(cell.value);
  EXPECT_EQ(readCount, savedCount) << "cells that were never saved came back";
}

Workbook ValuesBook() {
  Workbook book = testing_xlsx::SampleBook();
  auto& sheet = book.AddSheet("Values");
  const std::vector<CellValue> values = {
      std::string("<a & b> \"q\" 'x'"), std::string("две\nстроки\tтаб"),
      std::string("  пробелы  "),        std::string("ёЁ €𝄞"),
      std::string(32767, 'L'),           std::string("=1+2"),
      0.0,                               0.1,
      1.0 / 3.0,                         -2.5e-300,
      1e300,                             123456789012345.0,
      true,                              false,
      std::string("a\x01z\x1f"),        std::string("_x0041_ и _x005F_ _x12_"),
  };
  for (size_t i = 0; i < values.size(); ++i) sheet.At(int32_t(i) + 1, 2).value = values[i];
  testing_xlsx::Put(sheet, "XFD1048576", std::string("last"));
  return book;
}

TEST(XlsxRoundTrip, ReaderGetsBackEverySheetAndValue) {
  TempDir folder;
  const std::string path = folder.File("книга.xlsx");
  const Workbook saved = ValuesBook();
  spreadsheet::WriteXlsx(saved, path);
  const auto read = spreadsheet::ReadWorkbookFile(path);
  ASSERT_EQ(read->Sheets().size(), saved.Sheets().size());
  for (size_t i = 0; i < saved.Sheets().size(); ++i) {
    EXPECT_EQ(read->Sheets()[i]->Name(), saved.Sheets()[i]->Name());
    ExpectSameValues(*saved.Sheets()[i], *read->Sheets()[i]);
  }
}

}  // namespace
