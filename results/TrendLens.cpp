/*
 * Judges the rows of a trend's sheet once, in the constructor, and answers the filter, the counts
 * and the status line from two vectors indexed by the sheet's row. Sorting and filtering change
 * the view's rows but not these indexes, so a view index is mapped back to the sheet before it is
 * looked up. A separate flag, lookless_, decides whether panes and red rises are supplied here or
 * left to the sheet's own look.
 */
#include "results/TrendLens.h"

#include "model/TableLayout.h"

namespace results {

namespace {

// A sheet read from a file that kept no fonts and no panes.
bool KeptNoLook(const spreadsheet::Sheet& sheet, const spreadsheet::Workbook& book) {
  // Frozen panes, or a book without a path, settle the answer before the cells are walked.
  if (sheet.FrozenAt() || book.Path().empty()) return false;
  bool look = false;
  sheet.ForEachContent([&](int32_t, int32_t, const spreadsheet::CellContent& cell) {
    // One bold or coloured cell anywhere is enough to count as a look.
    look = look || cell.style.bold || cell.style.colorIndex != 0;
  });
  return !look;
}

}  // namespace

TrendLens::TrendLens(spreadsheet::view::SheetModel* sheet, TrendTable table, QObject* parent)
    : AlarmLens(sheet, parent), table_(table), lookless_(KeptNoLook(sheet->GetSheet(), sheet->GetBook())) {
  // Judged once: filtering and counting then cost nothing per cell.
  const size_t rows = static_cast<size_t>(sheet->rowCount());
  links_.assign(rows, false);
  rises_.assign(rows, false);
  for (const auto& [row, cells] : sheet->GetSheet().Rows()) {
    // Rows() numbers rows from 1 and the vectors from 0: row 5 is kept at index 4. Title and empty
    // rows stay false in both vectors.
    const int r = row - 1;
    if (r < TrendTable::kFirstLinkRow || cells.empty()) continue;
    links_[static_cast<size_t>(r)] = true;
    const std::optional<double> rise = TrendRise(sheet->GetSheet(), table_, r);
    // A missing, zero or negative rise is no rise.
    rises_[static_cast<size_t>(r)] = rise && *rise > 0;
  }
}

bool TrendLens::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  // Title rows pass whatever the mode, so the alarm-only view keeps its headings.
  return !OnlyAlarms() || sourceRow < TrendTable::kFirstLinkRow || Rose(sourceRow);
}

int TrendLens::ShownLinks() const {
  int shown = 0;
  // Asks the filter by sheet row, so the count follows the alarm-only switch, while Rises() does
  // not depend on it.
  for (size_t row = 0; row < links_.size(); ++row) shown += links_[row] && filterAcceptsRow(static_cast<int>(row), {});
  return shown;
}

int TrendLens::Rises() const {
  int shown = 0;
  for (size_t row = 0; row < links_.size(); ++row) shown += links_[row] && rises_[row];
  return shown;
}

QString TrendLens::Status() const {
  return QStringLiteral("Распечаток: %1    трактов: %2    выросли: %3")
      .arg(table_.printouts)
      .arg(ShownLinks())
      .arg(Rises());
}

bool TrendLens::Searched(int column) const {
  return column == TrendTable::kDirectionColumn || column == TrendTable::kLinkColumn;
}

std::optional<spreadsheet::CellRef> TrendLens::DefaultPanes() const {
  if (!lookless_) return std::nullopt;
  return spreadsheet::ParseCellAddress(trend::kFrozenAt);
}

// A rise is red bold, as its writer wrote it, even from a file that kept no look.
QVariant TrendLens::data(const QModelIndex& index, int role) const {
  if (!lookless_ || (role != Qt::FontRole && role != Qt::ForegroundRole)) return SheetLens::data(index, role);
  const QModelIndex cell = mapToSource(index);
  if (cell.column() != table_.RiseColumn() || cell.row() < TrendTable::kFirstLinkRow || !Rose(cell.row()))
    return SheetLens::data(index, role);
  return AlarmLook(role);
}

}  // namespace results
