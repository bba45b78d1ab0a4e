#pragma once
// A sheet part that libxlsxwriter wrote for a sheet without cells, cut where
// the cells' range and rows go, so that ours can be put in their place.
#include <optional>
#include <string>
#include <string_view>

namespace spreadsheet::io {

struct SheetPartFrame {
  std::string beforeDimension;  // up to the empty sheet's <dimension ref="A1"/>
  std::string betweenDimensionAndRows;
  std::string afterRows;        // from past <sheetData/> to the end
};

// The frame of `part`, or nothing when the part is not in the shape this
// writer knows (each element once, in that order), as another version of
// libxlsxwriter might write it.
std::optional<SheetPartFrame> FrameOfEmptySheetPart(std::string_view part);

// The <dimension> element for the used range, as libxlsxwriter writes it:
// "A1" with no cells, one cell's name, or a range; rows and columns 1-based,
// 0 for none.
std::string DimensionElement(int32_t firstRow, int32_t firstColumn, int32_t lastRow, int32_t lastColumn);

// "A1" style name of a cell, 1-based.
std::string CellNameOf(int32_t row, int32_t column);

}  // namespace spreadsheet::io
