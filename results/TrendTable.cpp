/*
 * Recognises a trend's sheet by its title row and reads titles, values and rises out of it.
 * FindTrendTable comes first: the number of printouts it counts tells the other readers where the
 * printouts' columns end and the rise's column stands. A table therefore belongs with the sheet it
 * was found in.
 */
#include "results/TrendTable.h"

#include "model/TableLayout.h"
#include "results/LinkTable.h"
#include "platform/spreadsheet/view/SheetModel.h"

namespace results {

namespace {

// Cells are read in place: a trend's sheet may hold hundreds of thousands.
spreadsheet::CellValue ValueAt(const spreadsheet::Sheet& sheet, int row, int column) {
  // Callers count from 0 and the sheet from 1, so A1 is asked for as 0, 0.
  const std::optional<spreadsheet::CellContent> content = sheet.Content(row + 1, column + 1);
  return content ? content->GetValue() : spreadsheet::CellValue{};
}

std::optional<double> NumberAt(const spreadsheet::Sheet& sheet, int row, int column) {
  return CounterNumber(ValueAt(sheet, row, column));
}

}  // namespace

std::optional<TrendTable> FindTrendTable(const spreadsheet::Sheet& sheet) {
  constexpr int row = TrendTable::kTitleRow;
  if (!HoldsText(sheet, row, TrendTable::kDirectionColumn, layout::kDirectionTitle) ||
      !HoldsText(sheet, row, TrendTable::kLinkColumn, layout::kLinkTitle))
    return std::nullopt;
  // The rise's title ends the printouts' titles; a column without a title ends the table.
  TrendTable table;
  // With printouts in C, D and E and the rise in F, the loop passes columns 2, 3 and 4, counts 3
  // and returns at 5, which is what RiseColumn() then gives.
  for (int column = TrendTable::kFirstPrintoutColumn; column < sheet.LastColumn(); ++column, ++table.printouts) {
    if (HoldsText(sheet, row, column, trend::kRiseTitle)) return table;
    if (spreadsheet::view::CellText(ValueAt(sheet, row, column)).isEmpty()) return std::nullopt;
  }
  // The titles ran out before the rise's title, so this is no trend.
  return std::nullopt;
}

bool IsTrendBook(const spreadsheet::Workbook& book) {
  // The kind is asked besides the titles because a list of links can begin with the same ones.
  const std::string* kind = book.CustomProperty(std::string(layout::kKindProperty));
  return kind && *kind == layout::kTrendKind;
}

QStringList PrintoutTitles(const spreadsheet::Sheet& sheet, const TrendTable& table) {
  QStringList titles;
  for (int p = 0; p < table.printouts; ++p)
    titles << spreadsheet::view::CellText(ValueAt(sheet, TrendTable::kTitleRow, TrendTable::kFirstPrintoutColumn + p));
  return titles;
}

std::vector<std::optional<double>> TrendValues(const spreadsheet::Sheet& sheet, const TrendTable& table, int row) {
  std::vector<std::optional<double>> values;
  values.reserve(static_cast<size_t>(table.printouts));
  // Gaps are kept as nothing, so value p belongs to title p of PrintoutTitles.
  for (int p = 0; p < table.printouts; ++p)
    values.push_back(NumberAt(sheet, row, TrendTable::kFirstPrintoutColumn + p));
  return values;
}

std::optional<double> TrendRise(const spreadsheet::Sheet& sheet, const TrendTable& table, int row) {
  return NumberAt(sheet, row, table.RiseColumn());
}

}  // namespace results
