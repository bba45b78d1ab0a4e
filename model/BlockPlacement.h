#pragma once
// Blocks of a printout that do not stand where the fixed 41-line layout
// expects them: lines inserted or lost shift every block after them, and
// their records come out unreadable. The parse reads them as it always has;
// this only tells where the shift begins.
#include <string>

struct BlockPlacement {
  int blocks = 0;          // blocks read
  int misplaced = 0;       // blocks without "KELV4" on their line 5 or the address on their line 8
  long firstLine = 0;      // the first such block's first line in the file, from 1
  std::string addressAbove;  // the last address line of a block read before it; empty when none
};
