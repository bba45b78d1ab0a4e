#include "platform/spreadsheet/view/AlarmFilter.h"

namespace spreadsheet::view {

AlarmFilter::AlarmFilter(SheetModel* sheet, QObject* parent) : QSortFilterProxyModel(parent), sheet_(sheet) {
  setSourceModel(sheet);
}

void AlarmFilter::setOnlyAlarms(bool only) {
  if (only == only_) return;
  only_ = only;
  invalidateRowsFilter();
}

AlarmFilter::RowState AlarmFilter::stateOf(const spreadsheet::Sheet& sheet, int row) const {
  RowState state;
  const auto found = sheet.rows().find(row + 1);
  if (found == sheet.rows().end()) return state;
  const auto [stored, cells] = *found;
  for (const auto& [column, cell] : cells) {
    const QString text = CellText(cell.value);
    if (text == QLatin1String("err")) state.failed = true;
    else if (column - 1 >= kFirstCounterColumn && !text.isEmpty() && text != QLatin1String("0"))
      state.alarmed = true;
  }
  return state;
}

bool AlarmFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  if (!only_ || sourceRow < kFirstLinkRow) return true;
  const RowState state = stateOf(sheet_->sheet(), sourceRow);
  return state.alarmed || state.failed;
}

LinkCounts AlarmFilter::counts() const {
  LinkCounts counts;
  const spreadsheet::Sheet& sheet = sheet_->sheet();
  for (const auto& [row, cells] : sheet.rows()) {
    if (row - 1 < kFirstLinkRow) continue;
    const RowState state = stateOf(sheet, row - 1);
    if (only_ && !state.alarmed && !state.failed) continue;
    ++counts.shown;
    counts.alarmed += state.alarmed;
    counts.failed += state.failed;
  }
  return counts;
}

}  // namespace spreadsheet::view
