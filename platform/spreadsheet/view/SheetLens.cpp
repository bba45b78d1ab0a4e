/*
 * Sorts a sheet's rows by one column and keeps the title rows on top. SortRows reads the keys once
 * before it calls sort, and lessThan compares the stored keys by the sheet's row, not the row
 * shown.
 */
#include "platform/spreadsheet/view/SheetLens.h"

namespace spreadsheet::view {

SheetLens::SheetLens(SheetModel* sheet, QObject* parent)
    : QSortFilterProxyModel(parent), sheet_(sheet), collator_(RowCollator()) {
  setSourceModel(sheet);
}

SortKey SheetLens::GetSortKey(int row, int column) const { return SortKeyOf(sheet_->Text(row, column)); }

void SheetLens::StepSort(int column) {
  if (!Sortable()) return;
  if (column != sortColumn()) SortRows(column, Qt::DescendingOrder);
  else if (sortOrder() == Qt::DescendingOrder) SortRows(column, Qt::AscendingOrder);
  else SortRows(-1, Qt::AscendingOrder);
}

void SheetLens::SortRows(int column, Qt::SortOrder order) {
  keys_.clear();
  if (column >= 0) {
    // Sized for the title rows too, so that a source row is an index as it stands.
    keys_.resize(static_cast<size_t>(sheet_->rowCount()));
    for (int row = TitleRows(); row < sheet_->rowCount(); ++row) keys_[static_cast<size_t>(row)] = GetSortKey(row, column);
  }
  // For column -1 the proxy goes back to the source's order.
  sort(column, order);
}

// Qt sorts descending by asking lessThan(right, left): what must keep its
// place whatever the direction (the titles, the groups of keys) answers so.
bool SheetLens::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const int l = left.row(), r = right.row();
  const bool ascending = sortOrder() == Qt::AscendingOrder;
  const auto fixed = [&](bool leftFirst) { return ascending ? leftFirst : !leftFirst; };
  const int first = TitleRows();
  // Descending, with one title row, whether row 0 precedes row 5 is asked as lessThan(5, 0):
  // leftFirst is false, fixed turns it to true, and the title stays above.
  if (l < first || r < first) return fixed(l < first && r < first ? l < r : l < first);
  const SortKey& a = keys_[static_cast<size_t>(l)];
  const SortKey& b = keys_[static_cast<size_t>(r)];
  if (a.group != b.group) return fixed(a.group < b.group);
  return RanksBelow(a, b, collator_);
}

}  // namespace spreadsheet::view
