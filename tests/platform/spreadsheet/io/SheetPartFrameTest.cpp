// libxlsxwriter's part of a sheet without cells is cut only in the shape
// known; the used range is named as libxlsxwriter names it.
#include <gtest/gtest.h>

#include "platform/spreadsheet/io/SheetPartFrame.h"

namespace {

using spreadsheet::io::DimensionElement;
using spreadsheet::io::FrameOfEmptySheetPart;

// The part is split around two elements, the dimension and the empty sheetData. Neither is in any
// of the three pieces, so a caller can put its own in their place.
TEST(SheetPartFrame, CutsOnlyTheKnownShape) {
  const auto frame = FrameOfEmptySheetPart(
      "<?xml?><worksheet><dimension ref=\"A1\"/><sheetViews/><sheetData/><pageMargins/></worksheet>");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->beforeDimension, "<?xml?><worksheet>");
  EXPECT_EQ(frame->betweenDimensionAndRows, "<sheetViews/>");
  EXPECT_EQ(frame->afterRows, "<pageMargins/></worksheet>");

  // In order: no dimension, no sheetData, the two swapped, sheetData twice, dimension twice,
  // sheetData written as an open and close pair, and a range other than A1. Each must give no
  // frame rather than a wrong cut.
  for (const char* part : {
           "<worksheet><sheetViews/><sheetData/></worksheet>",
           "<worksheet><dimension ref=\"A1\"/><sheetViews/></worksheet>",
           "<worksheet><sheetData/><dimension ref=\"A1\"/></worksheet>",
           "<worksheet><dimension ref=\"A1\"/><sheetData/><sheetData/></worksheet>",
           "<worksheet><dimension ref=\"A1\"/><dimension ref=\"A1\"/><sheetData/></worksheet>",
           "<worksheet><dimension ref=\"A1\"/><sheetData></sheetData></worksheet>",
           "<worksheet><dimension ref=\"A1:B2\"/><sheetData/></worksheet>",
       }) {
    EXPECT_FALSE(FrameOfEmptySheetPart(part)) << part;
  }
}

// Column letters count without a zero: 26 is Z, 27 is AA, 702 is ZZ and 16384 is XFD. A range of
// one cell is written as a single address, "C2" and not "C2:C2", and four zeros, meaning no cells,
// give "A1".
TEST(SheetPartFrame, DimensionNamesTheUsedRange) {
  struct Case {
    int32_t firstRow, firstColumn, lastRow, lastColumn;
    const char* ref;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 0, 0, "A1"},
                                        {2, 3, 2, 3, "C2"},
                                        {1, 1, 100000, 36, "A1:AJ100000"},
                                        {5, 26, 7, 27, "Z5:AA7"},
                                        {1, 702, 1048576, 16384, "ZZ1:XFD1048576"}}) {
    EXPECT_EQ(DimensionElement(c.firstRow, c.firstColumn, c.lastRow, c.lastColumn),
              std::string("<dimension ref=\"") + c.ref + "\"/>");
  }
}

}  // namespace
