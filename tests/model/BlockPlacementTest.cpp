// Blocks out of the fixed layout's place: counted, the first one's line and
// the address above it found, and the records read exactly as without it.
#include <gtest/gtest.h>

#include "model/PrintoutParser.h"
#include "tests/support/PrintoutText.h"

using namespace printout;

namespace {

struct Parsed {
  std::vector<std::string> records;
  BlockPlacement placement;
};

Parsed ParseNoting(const std::string& text) {
  PrintoutLines lines(text);
  sTeck<tApoint> points;
  Parsed parsed;
  ParsePrintoutLines(lines, points, &parsed.placement);
  for (int i = 0; i < points.Count(); ++i) parsed.records.push_back(Describe(points.GetAt(i)));
  return parsed;
}

std::vector<Block> Blocks(int count) {
  std::vector<Block> all;
  for (int i = 0; i < count; ++i) all.push_back(StandardBlock(SamplePoint(i + 1)));
  return all;
}

TEST(BlockPlacement, ShiftedBlocksAreCountedFromTheFirst) {
  const std::vector<Block> fifteen = Blocks(15);
  std::vector<Block> shifted = fifteen;
  // Three lines pasted in before the third block.
  shifted[2].insert(shifted[2].begin(), {"", "stray", ""});
  struct Case {
    std::string name;
    std::string text;
    int blocks;
    int misplaced;
    long firstLine;
    std::string addressAbove;
  } cases[] = {
      {"clean", Join(fifteen), 15, 0, 0, fifteen[14][7]},
      {"three lines in", Join(shifted), 15, 13, 83, fifteen[1][7]},
      {"one block out of place", Join({Block(41, "x"), fifteen[0]}), 2, 1, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Parsed parsed = ParseNoting(c.text);
    EXPECT_EQ(parsed.placement.blocks, c.blocks);
    EXPECT_EQ(parsed.placement.misplaced, c.misplaced);
    EXPECT_EQ(parsed.placement.firstLine, c.firstLine);
    EXPECT_EQ(parsed.placement.addressAbove, c.addressAbove);
    std::vector<std::string> plain;
    for (const tApoint& p : Parse(c.text)) plain.push_back(Describe(p));
    EXPECT_EQ(parsed.records, plain);
  }
}

}  // namespace
