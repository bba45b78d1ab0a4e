// Lines that stand before a block instead of in it: the block is read from
// four lines above its marker and the lines stepped over are noted; a block
// with a marker among its first five lines, or with a readable address, is
// read where it stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/model/PrintoutChecks.h"

using namespace printout;

namespace {

Block WithLines(Block block, size_t at, const std::vector<std::string>& inserted) {
  block.insert(block.begin() + static_cast<ptrdiff_t>(at), inserted.begin(), inserted.end());
  return block;
}

// How a block with lines inserted reads on its own: its rows below them
// come from the wrong lines.
tApoint ReadAlone(const Block& block) { return Parse(Join({block})).at(0); }

TEST(StrayLines, BlocksAfterThemAreReadInPlace) {
  const tApoint a = SamplePoint(1), b = SamplePoint(2), c = SamplePoint(3), d = SamplePoint(4);
  const Block A = StandardBlock(a), B = StandardBlock(b), C = StandardBlock(c), D = StandardBlock(d);
  const Block bWithRow = WithLines(B, 16, {"   STRAY 12 34"});
  Block bEchoed = B;
  bEchoed[2] = "DISPPCMAC:LTG=2-2,PDCLNK=102;";  // what the block's echo line may read
  tApoint aShort = a;
  aShort.Slip = -1;
  struct Case {
    std::string name;
    std::vector<Block> blocks;
    int trailing;
    std::vector<tApoint> expected;
    std::vector<BlockPlacement::LineRun> skips;
    int misplaced;
  } cases[] = {
      {"clean", {A, B, C, D}, 4, {a, b, c, d}, {}, 0},
      {"a blank line between blocks", {A, WithLines(B, 0, {""}), C, D}, 4, {a, b, c, d}, {{42, 1}}, 0},
      {"three lines between blocks", {A, WithLines(B, 0, {"", "stray", ""}), C, D}, 4, {a, b, c, d},
       {{42, 3}}, 0},
      {"a line among a block's first lines", {A, WithLines(B, 2, {"STRAY"}), C, D}, 4, {a, b, c, d},
       {{42, 1}}, 0},
      {"a line just above the marker", {A, WithLines(B, 4, {""}), C, D}, 4, {a, b, c, d}, {{42, 1}}, 0},
      {"a line among a block's counter rows", {A, bWithRow, C, D}, 4, {a, ReadAlone(bWithRow), c, d},
       {{83, 1}}, 0},
      {"a line before the last block", {A, B, C, WithLines(D, 0, {""})}, 4, {a, b, c, d}, {{124, 1}}, 0},
      {"the same with no line after it", {A, B, C, WithLines(D, 0, {""})}, 0, {a, b, c, d}, {{124, 1}}, 0},
      {"lines before a last block too short to read", {A, B, C, WithLines(FirstLines(D, 30), 0, Block(10))}, 4,
       {a, b, c}, {{124, 10}}, 0},
      {"lines in two places", {A, WithLines(B, 0, {""}), C, WithLines(D, 0, {"", ""})}, 4, {a, b, c, d},
       {{42, 1}, {125, 2}}, 0},
      // A stray line that begins with the marker makes the block above it
      // short, as the fixed layout has it; the block after it is found again.
      {"a stray marker line between blocks", {A, WithLines(B, 0, {"KELV4  STRAY"}), C, D}, 4,
       {aShort, Failed(), b, c, d}, {}, 1},
      // A readable address: read where it stands even without its marker.
      {"five lines before a block whose echo reads as an address", {A, WithLines(bEchoed, 0, Block(5)), C}, 4,
       {a, ReadAlone(WithLines(bEchoed, 0, Block(5))), c}, {{83, 5}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NotedParse parsed = ParseNoting(Join(c.blocks, c.trailing));
    ExpectRecords(parsed.records, c.expected);
    ASSERT_EQ(parsed.placement.firstSkips.size(), c.skips.size());
    long lines = 0;
    for (size_t k = 0; k < c.skips.size(); ++k) {
      EXPECT_EQ(parsed.placement.firstSkips[k].firstLine, c.skips[k].firstLine) << k;
      EXPECT_EQ(parsed.placement.firstSkips[k].count, c.skips[k].count) << k;
      lines += c.skips[k].count;
    }
    EXPECT_EQ(parsed.placement.skips, static_cast<int>(c.skips.size()));
    EXPECT_EQ(parsed.placement.skippedLines, lines);
    EXPECT_EQ(parsed.placement.misplaced, c.misplaced);
  }
}

TEST(StrayLines, MarkersAtOffsetsZeroToThreeKeepTheBlockWhereItStands) {
  // A printout that begins 4 - m lines into its first block has every
  // block's marker at offset m: each block is read where it stands and gives
  // a failed record, and nothing is stepped over.
  std::vector<Block> blocks;
  for (int seed = 1; seed <= 3; ++seed) blocks.push_back(StandardBlock(SamplePoint(seed)));
  for (int m = 0; m < 4; ++m) {
    SCOPED_TRACE(m);
    std::vector<Block> cut = blocks;
    cut[0].erase(cut[0].begin(), cut[0].begin() + (4 - m));
    const NotedParse parsed = ParseNoting(Join(cut));
    ASSERT_FALSE(parsed.records.empty());
    for (const tApoint& p : parsed.records) EXPECT_EQ(Describe(p), Describe(Failed()));
    EXPECT_EQ(parsed.placement.skips, 0);
  }
}

}  // namespace
