#include "results/TrendLens.h"

#include "model/TableLayout.h"

namespace results {

namespace {

// A sheet read from a file that kept no fonts and no panes.
bool KeptNoLook(const spreadsheet::Sheet& sheet, const spreadsheet::Workbook& book) {
  if (sheet.frozenAt() || book.path().empty()) return false;
  bool look = false;
  sheet.forEachContent([&](int32_t, int32_t, const spreadsheet::CellContent& cell) {
    look = look || cell.style.bold || cell.style.colorIndex != 0;
  });
  return !look;
}

}  // namespace

TrendLens::TrendLens(spreadsheet::view::SheetModel* sheet, TrendTable table, QObject* parent)
    : AlarmLens(sheet, parent), table_(table), lookless_(KeptNoLook(sheet->sheet(), sheet->book())) {
  // Judged once: filtering and counting then cost nothing per cell.
  const size_t rows = static_cast<size_t>(sheet->rowCount());
  links_.assign(rows, false);
  rises_.assign(rows, false);
  for (const auto& [row, cells] : sheet->sheet().rows()) {
    const int r = row - 1;
    if (r < TrendTable::kFirstLinkRow || cells.empty()) continue;
    links_[static_cast<size_t>(r)] = true;
    const std::optional<double> rise = TrendRise(sheet->sheet(), table_, r);
    rises_[static_cast<size_t>(r)] = rise && *rise > 0;
  }
}

bool TrendLens::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  return !onlyAlarms() || sourceRow < TrendTable::kFirstLinkRow || rose(sourceRow);
}

int TrendLens::shownLinks() const {
  int shown = 0;
  for (size_t row = 0; row < links_.size(); ++row) shown += links_[row] && filterAcceptsRow(static_cast<int>(row), {});
  return shown;
}

int TrendLens::rises() const {
  int shown = 0;
  for (size_t row = 0; row < links_.size(); ++row) shown += links_[row] && rises_[row];
  return shown;
}

QString TrendLens::status() const {
  return QStringLiteral("Распечаток: %1    трактов: %2    выросли: %3")
      .arg(table_.printouts)
      .arg(shownLinks())
      .arg(rises());
}

bool TrendLens::searched(int column) const {
  return column == TrendTable::kDirectionColumn || column == TrendTable::kLinkColumn;
}

std::optional<spreadsheet::CellRef> TrendLens::defaultPanes() const {
  if (!lookless_) return std::nullopt;
  return spreadsheet::parseCellAddress(trend::kFrozenAt);
}

// A rise is red bold, as its writer wrote it, even from a file that kept no look.
QVariant TrendLens::data(const QModelIndex& index, int role) const {
  if (!lookless_ || (role != Qt::FontRole && role != Qt::ForegroundRole)) return SheetLens::data(index, role);
  const QModelIndex cell = mapToSource(index);
  if (cell.column() != table_.riseColumn() || cell.row() < TrendTable::kFirstLinkRow || !rose(cell.row()))
    return SheetLens::data(index, role);
  return alarmLook(role);
}

}  // namespace results
