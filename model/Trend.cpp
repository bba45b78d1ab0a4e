/*
 * Keeps one row a link and one cell a printout, filled by AddPrintout in the order of its calls.
 * CellOf reduces a block to one sum, Rise compares a row's outermost sums, and MostRisen ranks the
 * rows by that. AddPrintout leaves all rows equally long, so a cell's index is its printout's
 * index.
 */
#include "model/Trend.h"

#include <algorithm>

Trend::Trend(const ColumnSelections& selected, DirectionsByLink directions)
    : columns_{layout::ColumnsOf(selected, 0), layout::ColumnsOf(selected, 1)},
      directions_(std::move(directions)) {}

TrendCell Trend::CellOf(const tApoint& p) const {
  const layout::SheetColumns& own = columns_[p.Layout == 0 ? 0 : 1];
  if (own.count == 0) return {};
  // Failed stands until one counter has a value; -1 is skipped, so 5, -1 and 2 sum to 7.
  TrendCell cell{TrendCell::Kind::Failed, 0};
  for (int n = 0; n < own.count; ++n) {
    const int32_t value = layout::CounterValue(p, own.counters[n]);
    if (value == -1) continue;
    cell.kind = TrendCell::Kind::Sum;
    cell.sum += value;
  }
  return cell;
}

void Trend::AddPrintout(const sTeck<tApoint>& points) {
  const size_t column = static_cast<size_t>(printouts_++);
  for (const Elem<tApoint>* e = points.Head; e; e = e->Next) {
    const tApoint& p = e->Data;
    if (!AddressRead(p)) continue;
    const LinkKey key = KeyOf(p);
    auto [at, added] = rowOf_.try_emplace(key, rows_.size());
    if (added) {
      const auto direction = directions_.find(key);
      rows_.push_back({key, direction == directions_.end() ? std::string() : direction->second, {}});
      rows_.back().cells.reserve(column + 1);
    }
    std::vector<TrendCell>& cells = rows_[at->second].cells;
    // A later block of the link in the same printout does not count.
    if (cells.size() > column) continue;
    // Gives a new link Empty cells for the earlier printouts: first seen at column 2, it gets two,
    // and its own cell lands at index 2.
    cells.resize(column);
    cells.push_back(CellOf(p));
  }
  for (TrendRow& row : rows_) row.cells.resize(column + 1);
}

std::optional<int64_t> Rise(const TrendRow& row) {
  const auto isSum = [](const TrendCell& c) { return c.kind == TrendCell::Kind::Sum; };
  const auto first = std::find_if(row.cells.begin(), row.cells.end(), isSum);
  const auto last = std::find_if(row.cells.rbegin(), row.cells.rend(), isSum);
  // With a single sum both searches stop at the same cell. The test for no sum must come first,
  // since neither iterator may be dereferenced then.
  if (first == row.cells.end() || &*first == &*last) return std::nullopt;
  return last->sum - first->sum;
}

std::vector<size_t> MostRisen(const Trend& trend, int most) {
  std::vector<std::pair<int64_t, size_t>> risen;
  const std::vector<TrendRow>& rows = trend.Rows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (const std::optional<int64_t> rise = Rise(rows[i]); rise && *rise > 0) risen.emplace_back(*rise, i);
  std::stable_sort(risen.begin(), risen.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (risen.size() > static_cast<size_t>(most)) risen.resize(static_cast<size_t>(most));
  std::vector<size_t> indexes;
  for (const auto& [rise, i] : risen) indexes.push_back(i);
  return indexes;
}
