#pragma once
// Each link's course over several printouts of one exchange: per printout,
// the sum of the counters that the link's first readable block shows, and
// how far that sum rose from the first printout that has one to the last.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/ColumnSelections.h"
#include "model/LinkKey.h"
#include "model/Records.h"
#include "model/TableLayout.h"
#include "model/sTeck.h"

// What a link shows in one printout.
struct TrendCell {
  enum class Kind : uint8_t {
    Empty,   // no readable block, or none of its layout's counters selected
    Failed,  // every selected counter of the block is -1
    Sum,
  };
  Kind kind = Kind::Empty;
  int64_t sum = 0;  // when kind is Sum
};

struct TrendRow {
  LinkKey link;
  std::string direction;         // the journal's first row for the link; empty when none
  std::vector<TrendCell> cells;  // one per printout, in their order
};

class Trend {
 public:
  // The counters summed are those the table shows for a block's layout.
  Trend(const ColumnSelections& selected, DirectionsByLink directions);

  // The next printout's column. A link first seen here gets its row below
  // the others; a block whose address was not read is no link.
  void AddPrintout(const sTeck<tApoint>& points);

  int Printouts() const { return printouts_; }
  // In the order of first appearance.
  const std::vector<TrendRow>& Rows() const { return rows_; }

 private:
  TrendCell CellOf(const tApoint& p) const;

  layout::SheetColumns columns_[2];
  DirectionsByLink directions_;
  std::unordered_map<LinkKey, size_t, LinkKeyHash> rowOf_;
  std::vector<TrendRow> rows_;
  int printouts_ = 0;
};

// The row's last sum minus its first; nullopt with fewer than two sums.
std::optional<int64_t> Rise(const TrendRow& row);

// Up to `most` rows whose rise is above 0, largest rise first, ties in row
// order: their indexes into Rows().
std::vector<size_t> MostRisen(const Trend& trend, int most);
