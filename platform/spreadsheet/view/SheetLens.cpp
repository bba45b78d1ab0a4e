#include "platform/spreadsheet/view/SheetLens.h"

namespace spreadsheet::view {

SheetLens::SheetLens(SheetModel* sheet, QObject* parent)
    : QSortFilterProxyModel(parent), sheet_(sheet), collator_(RowCollator()) {
  setSourceModel(sheet);
}

SortKey SheetLens::sortKey(int row, int column) const { return SortKeyOf(sheet_->text(row, column)); }

void SheetLens::stepSort(int column) {
  if (!sortable()) return;
  if (column != sortColumn()) sortRows(column, Qt::DescendingOrder);
  else if (sortOrder() == Qt::DescendingOrder) sortRows(column, Qt::AscendingOrder);
  else sortRows(-1, Qt::AscendingOrder);
}

void SheetLens::sortRows(int column, Qt::SortOrder order) {
  keys_.clear();
  if (column >= 0) {
    keys_.resize(static_cast<size_t>(sheet_->rowCount()));
    for (int row = titleRows(); row < sheet_->rowCount(); ++row) keys_[static_cast<size_t>(row)] = sortKey(row, column);
  }
  sort(column, order);
}

// Qt sorts descending by asking lessThan(right, left): what must keep its
// place whatever the direction (the titles, the groups of keys) answers so.
bool SheetLens::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const int l = left.row(), r = right.row();
  const bool ascending = sortOrder() == Qt::AscendingOrder;
  const auto fixed = [&](bool leftFirst) { return ascending ? leftFirst : !leftFirst; };
  const int first = titleRows();
  if (l < first || r < first) return fixed(l < first && r < first ? l < r : l < first);
  const SortKey& a = keys_[static_cast<size_t>(l)];
  const SortKey& b = keys_[static_cast<size_t>(r)];
  if (a.group != b.group) return fixed(a.group < b.group);
  return RanksBelow(a, b, collator_);
}

}  // namespace spreadsheet::view
