/*
 * Judges the sheet's rows once, at construction, and answers filtering and counting from what it
 * found. The constructor adds the column of sums where there are counters, decides whether the
 * table lost its formatting, then has JudgeRows fill states_, which filterAcceptsRow and Counts
 * read by source row. Highlighting is worked out separately, cell by cell, in data(). The model
 * counts rows and columns from 0 and the sheet's cells from 1, hence the ones added and taken
 * away.
 */
#include "results/LinkLens.h"

#include <algorithm>

namespace results {

LinkLens::LinkLens(spreadsheet::view::SheetModel* sheet, LinkTable table, layout::Alarm alarm, QObject* parent)
    : AlarmLens(sheet, parent), table_(table), alarm_(alarm) {
  if (!table_.list && table_.counterColumns > 0)
    sumColumn_ = sheet->AddColumn({kSumTitle, table_.titleRow, CounterSums(sheet->GetSheet(), table_)});
  restored_ = KeptLookless();
  JudgeRows();
}

// A table of counters read from a file that kept no fonts and no panes.
bool LinkLens::KeptLookless() const {
  const spreadsheet::Sheet& sheet = GetSheetModel()->GetSheet();
  // An empty path means the book belongs to no file, so its plain look is not a loss to make up
  // for.
  if (table_.list || sheet.FrozenAt() || GetSheetModel()->GetBook().Path().empty()) return false;
  // One bold or coloured cell anywhere shows that formatting survived, and the table is then left
  // as it is.
  for (const auto& [row, cells] : sheet.Rows())
    for (const auto& [column, cell] : cells)
      if (cell.style.bold || cell.style.colorIndex != 0) return false;
  return true;
}

LinkLens::RowState LinkLens::StateOf(const spreadsheet::SheetRow& cells) const {
  RowState state{.link = true};
  // One past the last counter, from 0: with four counters from column C this is 6, so C to F are
  // judged. For a list the range is empty and no cell can raise an alarm.
  const int counters = LinkTable::kFirstCounterColumn + (table_.list ? 0 : table_.counterColumns);
  for (const auto& [column, cell] : cells) {
    const auto* text = std::get_if<std::string>(&cell.value);
    // The failure marker counts in whatever column it stands, and skipping on keeps it from also
    // being taken for a counter that is not 0.
    if (text && *text == layout::kFailed) {
      state.failed = true;
      continue;
    }
    if (column - 1 < LinkTable::kFirstCounterColumn || column - 1 >= counters) continue;
    // The two rules differ on a fall: "-3" is no alarm under Rise, but is one under the other
    // rule, where anything shown except "0" counts.
    if (alarm_ == layout::Alarm::Rise) {
      const std::optional<double> number = CounterNumber(cell.value);
      state.alarmed = state.alarmed || (number && *number > 0);
    } else {
      const QString shown = spreadsheet::view::CellText(cell.value);
      state.alarmed = state.alarmed || (!shown.isEmpty() && shown != QLatin1String("0"));
    }
  }
  return state;
}

// Once per sheet and rule: filtering and counting then cost nothing per cell.
void LinkLens::JudgeRows() {
  // Sized by the model's rows, so a source row can index it directly. Title rows and rows without
  // cells keep link == false, which leaves them out of the counts.
  states_.assign(static_cast<size_t>(GetSheetModel()->rowCount()), RowState{});
  for (const auto& [row, cells] : GetSheetModel()->GetSheet().Rows())
    if (row - 1 >= table_.FirstLinkRow()) states_[static_cast<size_t>(row - 1)] = StateOf(cells);
}

bool LinkLens::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  // A list of links has no counters to judge: all of it is news.
  if (!OnlyAlarms() || sourceRow < table_.FirstLinkRow() || table_.list) return true;
  const RowState& state = states_[static_cast<size_t>(sourceRow)];
  return state.alarmed || state.failed;
}

LinkCounts LinkLens::Counts() const {
  LinkCounts counts;
  for (int row = 0; row < static_cast<int>(states_.size()); ++row) {
    const RowState& state = states_[static_cast<size_t>(row)];
    // Asking the filter itself keeps the numbers in step with the rows in view. One link can be
    // both alarmed and failed, so the two counts may add up to more than shown.
    if (!state.link || !filterAcceptsRow(row, {})) continue;
    ++counts.shown;
    counts.alarmed += state.alarmed;
    counts.failed += state.failed;
  }
  return counts;
}

int LinkLens::Links() const {
  return static_cast<int>(std::count_if(states_.begin(), states_.end(), [](const RowState& s) { return s.link; }));
}

QString LinkLens::Status() const {
  const LinkCounts c = Counts();
  const QString mine = QStringLiteral("Трактов: %1    с авариями: %2    err: %3").arg(c.shown).arg(c.alarmed).arg(c.failed);
  return elsewhere_.isEmpty() ? mine : mine + QStringLiteral("    ") + elsewhere_;
}

bool LinkLens::Searched(int column) const {
  return column == LinkTable::kDirectionColumn || column == LinkTable::kLinkColumn;
}

std::optional<spreadsheet::CellRef> LinkLens::DefaultPanes() const {
  if (!restored_) return std::nullopt;
  // Given from 1: titles in row 3 make FirstLinkRow() 3, so this is row 4, column 3, the cell C4.
  return spreadsheet::CellRef{table_.FirstLinkRow() + 1, LinkTable::kFirstCounterColumn + 1};
}

// A table that came without its look came without its selection too: it opens on its first counter.
std::optional<spreadsheet::CellRef> LinkLens::StartCell() const { return DefaultPanes(); }

QVariant LinkLens::data(const QModelIndex& index, int role) const {
  if (!restored_ || (role != Qt::FontRole && role != Qt::ForegroundRole)) return SheetLens::data(index, role);
  // The index is in the lens's sorted and filtered order, while the title rows and counter columns
  // are known only by their place in the sheet.
  const QModelIndex cell = mapToSource(index);
  const std::string text = GetSheetModel()->Text(cell.row(), cell.column()).toStdString();
  if (cell.row() < table_.FirstLinkRow() || cell.column() >= GetSheetModel()->FirstAddedColumn() ||
      !layout::Highlighted(text, cell.column() + 1, table_.counterColumns, alarm_))
    return SheetLens::data(index, role);
  return AlarmLook(role);
}

// The group titles stand over each group's first counter; a list of links has none.
int LinkLens::GroupTitleRow() const { return table_.list ? -1 : layout::kGroupRow - 1; }

}  // namespace results
