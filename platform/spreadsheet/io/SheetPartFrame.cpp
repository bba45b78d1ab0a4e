/*
 * Cuts an empty worksheet part into the text around its dimension and row elements, and builds the
 * dimension that replaces the first. Joining the three pieces with a new dimension and new rows
 * gives a filled part. Markup that does not match exactly yields nullopt instead of a guessed cut.
 */
#include "platform/spreadsheet/io/SheetPartFrame.h"

namespace spreadsheet::io {
namespace {

constexpr std::string_view kEmptyDimension = "<dimension ref=\"A1\"/>";
constexpr std::string_view kEmptyRows = "<sheetData/>";

// The one place of `what` in `text` at or after `from`; npos when missing or
// there more than once.
size_t FindOnce(std::string_view text, std::string_view what, size_t from) {
  const size_t at = text.find(what, from);
  if (at == std::string_view::npos || text.find(what, at + 1) != std::string_view::npos)
    return std::string_view::npos;
  return at;
}

}  // namespace

std::optional<SheetPartFrame> FrameOfEmptySheetPart(std::string_view part) {
  const size_t dimension = FindOnce(part, kEmptyDimension, 0);
  if (dimension == std::string_view::npos) return std::nullopt;
  const size_t rows = FindOnce(part, kEmptyRows, dimension + kEmptyDimension.size());
  // The search began after the dimension, so this also refuses an empty row element standing
  // before it.
  if (rows == std::string_view::npos || part.find(kEmptyRows) != rows) return std::nullopt;
  // The shorter prefixes also catch an earlier element of either kind written with other
  // attributes or content, which the exact strings would miss.
  if (part.find("<sheetData") != rows || part.find("<dimension") != dimension) return std::nullopt;
  const size_t between = dimension + kEmptyDimension.size();
  return SheetPartFrame{std::string(part.substr(0, dimension)),
                        std::string(part.substr(between, rows - between)),
                        std::string(part.substr(rows + kEmptyRows.size()))};
}

std::string CellNameOf(int32_t row, int32_t column) {
  std::string letters;
  // Letters come out last first and so are inserted at the front: column 27 gives 'A', then 'A'
  // again, for "AA".
  for (uint32_t c = static_cast<uint32_t>(column); c != 0; c = (c - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(row);
}

std::string DimensionElement(int32_t firstRow, int32_t firstColumn, int32_t lastRow, int32_t lastColumn) {
  std::string ref;
  // A last row of 0 marks a sheet without cells. Otherwise rows 1 to 3 and columns 1 to 2 give
  // "A1:B3".
  if (lastRow == 0) ref = "A1";
  else if (firstRow == lastRow && firstColumn == lastColumn) ref = CellNameOf(firstRow, firstColumn);
  else ref = CellNameOf(firstRow, firstColumn) + ':' + CellNameOf(lastRow, lastColumn);
  return "<dimension ref=\"" + ref + "\"/>";
}

}  // namespace spreadsheet::io
