#pragma once
// Blocks of a printout that do not stand where the fixed 41-line layout
// expects them: lines inserted or lost shift every block after them, and
// their records come out unreadable. The parse steps over lines that stand
// before a block (no marker among its first five lines, no address on its
// eighth, a marker further down); this tells which lines it stepped over and
// where the blocks it could not place begin.
#include <cstddef>
#include <string>
#include <vector>

struct BlockPlacement {
  // Lines stepped over before one block, numbered in the file from 1.
  struct LineRun {
    long firstLine;
    long count;
  };
  static constexpr size_t kSkipsNamed = 5;

  int blocks = 0;          // blocks read
  int misplaced = 0;       // blocks without "KELV4" on their line 5 or the address on their line 8
  long firstLine = 0;      // the first such block's first line in the file, from 1
  std::string addressAbove;  // the last address line of a block read before it; empty when none
  int skips = 0;             // times lines were stepped over
  long skippedLines = 0;     // lines stepped over in all
  std::vector<LineRun> firstSkips;  // the first kSkipsNamed of them
};
