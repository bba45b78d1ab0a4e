/*
 * Judges the rows of a sheet once, at construction, and answers filtering and counting from those
 * stored states. Sorting works from keys that sortLinks computes for the chosen column before it
 * calls Qt's sort, which then compares through lessThan. States and keys are both indexed by the
 * sheet's own row, not by the row in view. Rows above the first link count as titles: they pass
 * the filter and stay on top.
 */
#include "platform/spreadsheet/view/AlarmFilter.h"

namespace spreadsheet::view {

AlarmFilter::AlarmFilter(SheetModel* sheet, Alarm alarm, QObject* parent)
    : QSortFilterProxyModel(parent), sheet_(sheet), alarm_(alarm), collator_(LinkCollator()) {
  setSourceModel(sheet);
  judgeRows();
}

// Without a link table the row count comes back, which makes each row a title. filterAcceptsRow
// relies on this: it returns before it reads the missing table.
int AlarmFilter::firstLinkRow() const {
  const std::optional<LinkTable>& table = sheet_->linkTable();
  return table ? table->firstLinkRow() : sheet_->rowCount();
}

void AlarmFilter::setOnlyAlarms(bool only) {
  if (only == only_) return;
  only_ = only;
  invalidateRowsFilter();
}

AlarmFilter::RowState AlarmFilter::stateOf(const spreadsheet::SheetRow& cells) const {
  RowState state{.link = true};
  const std::optional<LinkTable>& table = sheet_->linkTable();
  // The end of the counter columns, 0-based and exclusive. For a list it equals the first counter
  // column, so the range is empty and no cell can raise an alarm.
  const int counters = LinkTable::kFirstCounterColumn + (table->list ? 0 : table->counterColumns);
  for (const auto& [column, cell] : cells) {
    const auto* text = std::get_if<std::string>(&cell.value);
    // Tested ahead of the column range, so "err" in a column that is not a counter marks the link
    // failed too.
    if (text && *text == "err") {
      state.failed = true;
      continue;
    }
    // Stored columns are 1-based, the table's are 0-based.
    if (column - 1 < LinkTable::kFirstCounterColumn || column - 1 >= counters) continue;
    if (alarm_ == Alarm::Rise) {
      const std::optional<double> number = CounterNumber(cell.value);
      state.alarmed = state.alarmed || (number && *number > 0);
    } else {
      const QString shown = CellText(cell.value);
      state.alarmed = state.alarmed || (!shown.isEmpty() && shown != QLatin1String("0"));
    }
  }
  return state;
}

// Once per sheet and rule: filtering and counting then cost nothing per cell.
void AlarmFilter::judgeRows() {
  // Title rows, and link rows without a stored cell, keep the default state with link false, so
  // counts() passes over them.
  states_.assign(static_cast<size_t>(sheet_->rowCount()), RowState{});
  if (!sheet_->linkTable()) return;
  for (const auto& [row, cells] : sheet_->sheet().rows())
    if (row - 1 >= firstLinkRow()) states_[static_cast<size_t>(row - 1)] = stateOf(cells);
}

bool AlarmFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  // A list of links has no counters to judge: all of it is news.
  if (!only_ || sourceRow < firstLinkRow() || sheet_->linkTable()->list) return true;
  const RowState& state = states_[static_cast<size_t>(sourceRow)];
  return state.alarmed || state.failed;
}

LinkCounts AlarmFilter::counts() const {
  LinkCounts counts;
  for (int row = 0; row < static_cast<int>(states_.size()); ++row) {
    const RowState& state = states_[static_cast<size_t>(row)];
    // Asking the filter itself keeps the totals in step with what is in view.
    if (!state.link || !filterAcceptsRow(row, {})) continue;
    ++counts.shown;
    counts.alarmed += state.alarmed;
    counts.failed += state.failed;
  }
  return counts;
}

void AlarmFilter::stepSort(int column) {
  if (!sheet_->linkTable()) return;
  if (column != sortColumn()) sortLinks(column, Qt::DescendingOrder);
  else if (sortOrder() == Qt::DescendingOrder) sortLinks(column, Qt::AscendingOrder);
  else sortLinks(-1, Qt::AscendingOrder);
}

void AlarmFilter::sortLinks(int column, Qt::SortOrder order) {
  // Keys must be complete before sort() runs, as lessThan indexes them by source row. Title rows
  // get empty keys that are not read.
  keys_.clear();
  if (column >= 0) {
    keys_.resize(static_cast<size_t>(sheet_->rowCount()));
    for (int row = firstLinkRow(); row < sheet_->rowCount(); ++row)
      keys_[static_cast<size_t>(row)] = SortKeyOf(sheet_->text(row, column));
  }
  sort(column, order);
}

// Qt sorts descending by asking lessThan(right, left): what must keep its
// place whatever the direction (the titles, the groups of keys) answers so.
bool AlarmFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const int l = left.row(), r = right.row();
  const bool ascending = sortOrder() == Qt::AscendingOrder;
  // Example, descending: to place title 0 before link 5 Qt asks lessThan(5, 0). leftFirst is false
  // there, fixed turns it into true, and the title stays first.
  const auto fixed = [&](bool leftFirst) { return ascending ? leftFirst : !leftFirst; };
  const int first = firstLinkRow();
  if (l < first || r < first) return fixed(l < first && r < first ? l < r : l < first);
  const SortKey& a = keys_[static_cast<size_t>(l)];
  const SortKey& b = keys_[static_cast<size_t>(r)];
  if (a.group != b.group) return fixed(a.group < b.group);
  return RanksBelow(a, b, collator_);
}

}  // namespace spreadsheet::view
