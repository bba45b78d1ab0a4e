/*
 * Checks the conversion between cell addresses and row and column numbers, both counted from 1.
 * Formatting and parsing must undo each other up to the sheet's last cell, parsing also takes
 * looser spellings, and anything else gives no value.
 */
#include "platform/text/A1.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using text::A1Cell;

TEST(A1, CellsAndTheirAddresses) {
  // Columns counted by hand: Z is 26, AZ 2 * 26, ZZ 26 * 26 + 26, XFD 24 * 676 + 6 * 26 + 4.
  const struct {
    int32_t row, column;
    const char* address;
  } cases[] = {
      {1, 1, "A1"},         {1, 26, "Z1"},   {1, 27, "AA1"},   {1, 52, "AZ1"},
      {1, 53, "BA1"},       {1, 702, "ZZ1"}, {1, 703, "AAA1"}, {10, 45, "AS10"},
      {4, 3, "C4"},         {999999, 2, "B999999"},            {1048576, 16384, "XFD1048576"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(text::FormatA1(c.row, c.column), c.address);
    EXPECT_EQ(text::ParseA1(c.address), (A1Cell{c.row, c.column}));
  }
}

TEST(A1, DollarsLowerCaseAndLeadingZerosAreRead) {
  const struct {
    const char* address;
    A1Cell cell;
  } cases[] = {
      {"$C$4", {4, 3}}, {"$C4", {4, 3}},  {"C$4", {4, 3}}, {"c4", {4, 3}},
      {"aS10", {10, 45}}, {"xfd1048576", {1048576, 16384}}, {"A01", {1, 1}}, {"A0000001", {1, 1}},
  };
  // Checked by parsing alone, as these spellings are not what formatting produces.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(text::ParseA1(c.address), c.cell);
  }
}

TEST(A1, WhatIsNoCellOfTheSheetIsRefused) {
  // Some cases sit one step past a limit: XFE follows the last column XFD, and eight digits are
  // refused where seven pass.
  const char* const cases[] = {
      "XFE1", "A0", "A1048577", "", "1A", "A1B", "$$A1", "AAAA1", "A", "$", "$1", "A$", "A$$1",
      "A 1", " A1", "A1 ", "A00000001", "A-1", "A+1", "\xD0\xAF" "1", "A1:B2",
  };
  for (const char* address : cases) {
    SCOPED_TRACE(address);
    EXPECT_EQ(text::ParseA1(address), std::nullopt);
  }
  // The explicit length keeps the NUL in the view; without it the text would end there and read as
  // A1.
  EXPECT_EQ(text::ParseA1(std::string_view("A1\0", 3)), std::nullopt);
}

}  // namespace
