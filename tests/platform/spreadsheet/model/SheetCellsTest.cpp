// Cells as the workbook model keeps them: texts of every length beside
// numbers, rewritten many times, and read back as they are now.
#include <gtest/gtest.h>

#include <string>

#include "platform/spreadsheet/model/Model.h"

namespace {

std::string TextOf(int n, size_t length) {
  std::string text = "t" + std::to_string(n);
  text.resize(length, static_cast<char>('a' + n % 26));
  return text;
}

}  // namespace

// Rewrites free pool space that is reused later: every cell must still read
// what was written last, whatever its length and neighbours.
TEST(CellStore, RewrittenTextsReadBackAsLastWritten) {
  spreadsheet::Sheet sheet("s");
  const size_t lengths[] = {0, 1, 9, 10, 40, 5000};
  constexpr int kCells = 60;
  for (int round = 0; round < 400; ++round)
    for (int c = 1; c <= kCells; ++c) {
      // Column 1 keeps its first text; the others change every round.
      if (c == 1 && round > 0) continue;
      const size_t length = lengths[(c + round) % std::size(lengths)];
      sheet.At(c % 7 + 1, c) = spreadsheet::Cell{TextOf(c * 1000 + round, length), {0, int16_t(c % 3), c % 2 == 0}};
    }
  sheet.At(50, 2).value = 1.5;
  for (int c = 1; c <= kCells; ++c) {
    const int round = c == 1 ? 0 : 399;
    const std::string expected = TextOf(c * 1000 + round, lengths[(c + round) % std::size(lengths)]);
    const auto content = sheet.Content(c % 7 + 1, c);
    ASSERT_TRUE(content) << c;
    EXPECT_EQ(content->text, expected) << c;
    EXPECT_EQ(content->style, (spreadsheet::CellStyle{0, int16_t(c % 3), c % 2 == 0})) << c;
  }
  EXPECT_EQ(std::get<double>(sheet.Find(50, 2)->value), 1.5);
  EXPECT_EQ(sheet.CellCount(), size_t(kCells + 1));
}

// Find() copies out what the cell holds now, whatever it held before.
TEST(CellStore, FindReadsTheCellAsItIsNow) {
  spreadsheet::Sheet sheet("s");
  const spreadsheet::CellValue values[] = {1.5, std::string("short"), std::string(40, 'x'), true, std::string("0")};
  for (const spreadsheet::CellValue& value : values) {
    sheet.At(3, 4).value = value;
    const std::optional<spreadsheet::Cell> cell = sheet.Find(3, 4);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->value, value);
  }
  EXPECT_FALSE(sheet.Find(3, 5));
}
