#pragma once
// How the links of a newer printout stand against an older one of the same
// exchange: which older block each newer block is compared with, and which
// links the newer printout no longer has.
#include <vector>

#include "model/Records.h"
#include "model/sTeck.h"

struct Comparison {
  // What a newer block is compared with, beside an index into `earlier`.
  static constexpr int kUnreadable = -2;  // its own address could not be read
  static constexpr int kNew = -1;         // no readable older block of its link and layout

  // One entry per newer block, in its order.
  std::vector<int> basis;
  // The older blocks that newer ones are compared with: for each link and
  // layout, the first readable block of the older printout.
  std::vector<tApoint> earlier;
  // The links that the older printout has and the newer one has no readable
  // block of, whatever the layout: in the older printout's order, each link
  // once, with the direction of the journal's first row for it (empty when
  // the journal has none).
  std::vector<Small_tApoint> gone;
};

// What a written comparison tells in one line.
struct ComparisonCounts {
  int rose = 0;   // newer blocks with a counter shown higher than before
  int added = 0;  // newer blocks shown as new
  int gone = 0;   // links listed as gone
};

Comparison CompareRecords(const sTeck<tApoint>& older, const sTeck<tApoint>& newer,
                          const sTeck<Small_tApoint>& journal);
