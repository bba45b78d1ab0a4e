// Blocks out of the fixed layout's place: counted, the first one's line and
// the address above it found, and the records read exactly as without
// noting them.
#include <gtest/gtest.h>

#include "tests/model/PrintoutChecks.h"

namespace {

std::vector<Block> Blocks(int count) {
  std::vector<Block> all;
  for (int i = 0; i < count; ++i) all.push_back(StandardBlock(SamplePoint(i + 1)));
  return all;
}

TEST(BlockPlacement, ShiftedBlocksAreCountedFromTheFirst) {
  const std::vector<Block> fifteen = Blocks(15);
  // Three lines pasted in before the third block are stepped over; 45 are
  // more than the marker scan reaches, so one block of them is read as one.
  std::vector<Block> shifted = fifteen;
  shifted[2].insert(shifted[2].begin(), {"", "stray", ""});
  std::vector<Block> farShifted = fifteen;
  farShifted[2].insert(farShifted[2].begin(), 45, "");
  struct Case {
    std::string name;
    std::string text;
    int blocks;
    int misplaced;
    long firstLine;
    std::string addressAbove;
    int skips;
    long skippedLines;
  } cases[] = {
      {"clean", Join(fifteen), 15, 0, 0, fifteen[14][7], 0, 0},
      {"three lines in", Join(shifted), 15, 0, 0, fifteen[14][7], 1, 3},
      {"forty-five lines in", Join(farShifted), 16, 1, 83, fifteen[1][7], 1, 4},
      {"one block out of place", Join({Block(41, "x"), fifteen[0]}), 2, 1, 1, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NotedParse parsed = ParseNoting(c.text);
    EXPECT_EQ(parsed.placement.blocks, c.blocks);
    EXPECT_EQ(parsed.placement.misplaced, c.misplaced);
    EXPECT_EQ(parsed.placement.firstLine, c.firstLine);
    EXPECT_EQ(parsed.placement.addressAbove, c.addressAbove);
    EXPECT_EQ(parsed.placement.skips, c.skips);
    EXPECT_EQ(parsed.placement.skippedLines, c.skippedLines);
    ExpectRecords(parsed.records, Parse(c.text));
  }
}

}  // namespace
