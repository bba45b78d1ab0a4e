// Cells through the engine's objects: ranges and fonts the engine hands out
// again keep their cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/Apartment.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"

using namespace automation;

// A Range the caller still holds is never aimed elsewhere, however many more
// ranges are asked for meanwhile.
TEST(CellStore, HeldRangesKeepTheirCells) {
  ApartmentScope apartment;
  Value app{CreateObject("Excel.Application")};
  Value book = Read(Read(app, "WorkBooks"), "Add");
  Value sheet = ReadByInt(Read(book, "WorkSheets"), "Item", 1);
  std::vector<Value> held;
  for (int row = 1; row <= 6; ++row) held.push_back(ReadByInts(sheet, "Cells", row, 1));
  for (int row = 1; row <= 20; ++row) WriteText(ReadByText(sheet, "Range", "B" + std::to_string(row)), "Value", "b");
  for (int row = 1; row <= 6; ++row) WriteText(held[row - 1], "Value", "a" + std::to_string(row));
  for (int row = 1; row <= 6; ++row) {
    EXPECT_EQ(Read(ReadByInts(sheet, "Cells", row, 1), "Value").AsText(), "a" + std::to_string(row));
    EXPECT_EQ(Read(ReadByInts(sheet, "Cells", row, 2), "Value").AsText(), "b");
  }
  Call(book, "Close");
}

TEST(CellStore, HeldFontsKeepTheirCells) {
  ApartmentScope apartment;
  Value app{CreateObject("Excel.Application")};
  Value book = Read(Read(app, "WorkBooks"), "Add");
  Value sheet = ReadByInt(Read(book, "WorkSheets"), "Item", 1);
  // Fonts held while the same range is aimed elsewhere, and the font of a
  // range read again and again, as a program colouring cell by cell does.
  Value range = ReadByText(sheet, "Range", "A1");
  const Value heldFont = Read(range, "Font");
  for (int row = 2; row <= 5; ++row) {
    range = ReadByText(sheet, "Range", "A" + std::to_string(row));
    WriteBool(Read(range, "Font"), "Bold", true);
    WriteInt(Read(range, "Font"), "ColorIndex", row);
  }
  WriteInt(heldFont, "ColorIndex", 3);
  for (int row = 1; row <= 5; ++row) {
    const Value font = Read(ReadByInts(sheet, "Cells", row, 1), "Font");
    EXPECT_EQ(Read(font, "ColorIndex").AsInt(), row == 1 ? 3 : row) << "row " << row;
    EXPECT_EQ(Read(font, "Bold").AsBool(), row != 1) << "row " << row;
  }
  Call(book, "Close");
}
