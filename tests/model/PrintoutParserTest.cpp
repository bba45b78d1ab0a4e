// The parser over whole blocks: how many records a text gives, short blocks
// cut by a second marker, and the layout with a DERCO row.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iterator>
#include <random>

#include "tests/support/PrintoutText.h"
#include "tests/model/PrintoutChecks.h"
#include "model/PrintoutParser.h"
#include "tests/support/TempDir.h"

using namespace printout;

// ---------------------------------------------------------------------------
// Blocks and how many records the text gives.

TEST(PrintoutBlocks, RecordCountFollowsLineCount) {
  const Block a = standardBlock(samplePoint(1));
  const Block b = standardBlock(samplePoint(2));
  const struct {
    std::vector<Block> blocks;
    int trailing;
    size_t records;
  } cases[] = {
      // Even empty lines make a block (with an "err" record) once there are 42.
      {{}, 0, 0},  {{}, 41, 0},  {{}, 42, 1},     {{a}, 0, 0},     {{a}, 1, 1},
      {{a}, 4, 1}, {{a}, 40, 1}, {{a}, 41, 2},    {{a, b}, 0, 2},  {{a, b}, 4, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.blocks.size()) + " blocks + " + std::to_string(c.trailing));
    EXPECT_EQ(parse(join(c.blocks, c.trailing)).size(), c.records);
  }
}

TEST(PrintoutBlocks, StandardBlocksGiveTheirNumbersInOrder) {
  const tApoint a = samplePoint(1), b = samplePoint(37), c = samplePoint(99);
  expectRecords(parse(join({standardBlock(a), standardBlock(b), standardBlock(c)})), {a, b, c});
}

TEST(PrintoutBlocks, AppendsToRecordsAlreadyThere) {
  sTeck<tApoint> points;
  const tApoint first = samplePoint(5), second = samplePoint(6);
  ParsePrintoutText(join({standardBlock(first)}), points);
  ParsePrintoutText(join({standardBlock(second)}), points);
  ASSERT_EQ(points.Count(), 2);
  EXPECT_EQ(describe(points.GetAt(0)), describe(first));
  EXPECT_EQ(describe(points.GetAt(1)), describe(second));
}

TEST(PrintoutBlocks, TextEndingWithinTheMarkerScanReadsAsIfFourEmptyLinesFollowed) {
  const tApoint a = samplePoint(3), b = samplePoint(4);
  tApoint shortA = a;
  shortA.Slip = -1;
  const struct {
    const char* name;
    std::vector<Block> blocks;
    std::vector<tApoint> expected;
  } cases[] = {
      {"two standard blocks", {standardBlock(a), standardBlock(b)}, {a, b}},
      {"short block then a last one", {firstLines(standardBlock(a), 38), standardBlock(b)}, {shortA, b}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<tApoint> bare = parse(join(c.blocks, 0));
    expectRecords(bare, parse(join(c.blocks, 4)));
    expectRecords(bare, c.expected);
  }
}

// ---------------------------------------------------------------------------
// Short blocks: a second marker within 45 lines of a block's start.

TEST(PrintoutShortBlocks, SecondMarkerStartsTheNextBlockAndDropsTheSlip) {
  const tApoint a = samplePoint(1), b = samplePoint(2), c = samplePoint(3);
  tApoint shortA = a;
  shortA.Slip = -1;
  expectRecords(parse(join({firstLines(standardBlock(a), 38), standardBlock(b), standardBlock(c)})),
                {shortA, b, c});
}

TEST(PrintoutShortBlocks, NextBlockStartsFourLinesBeforeTheSecondMarker) {
  // The scan reaches offset 44; a marker at 45 is the next block's own.
  const tApoint a = samplePoint(1), b = samplePoint(2);
  for (size_t length : {38u, 39u, 40u, 41u}) {
    SCOPED_TRACE(length);
    tApoint first = a;
    if (length < 41) first.Slip = -1;
    Block block = standardBlock(a);
    block.resize(length);
    expectRecords(parse(join({block, standardBlock(b)})), {first, b});
  }
}

TEST(PrintoutShortBlocks, RowsAreReadAtFixedOffsetsEvenFromTheNextBlock) {
  // A block of 30 lines: its lines 30 and 34 are the next block's 0 and 4.
  const tApoint a = samplePoint(1), b = samplePoint(2);
  Block next = standardBlock(b);
  const int32_t hdb33[] = {4321, 1234};
  next[0] = counterRow("HDB33", kPair, hdb33, 2);
  tApoint expected = a;
  expected.Hdb33Seconds = hdb33[0];
  expected.Hdb33Minutes = hdb33[1];
  expected.CapctlBlocking = expected.CapctlRelease = -1;  // the next block's marker line
  expected.Slip = -1;
  expectRecords(parse(join({firstLines(standardBlock(a), 30), next})), {expected, b});
}

TEST(PrintoutShortBlocks, MarkerIsTheFirstFiveCharactersExactly) {
  const tApoint a = samplePoint(1), b = samplePoint(2);
  const int32_t slipInNext = 4242;
  const struct {
    const char* marker;
    bool matches;
  } cases[] = {
      {"KELV4", true},   {"KELV4X", true}, {"KELV4      EXEC'D", true}, {"kelv4", false},
      {"KELV", false},   {" KELV4", false}, {"KELV5", false},           {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marker);
    Block next = standardBlock(b);
    next[0] = counterRow("SLIP", kSlip, &slipInNext, 1);
    next[4] = c.marker;
    const std::vector<tApoint> records = parse(join({firstLines(standardBlock(a), 38), next}));
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].Slip, c.matches ? -1 : slipInNext);
    if (c.matches) {
      ASSERT_EQ(records.size(), 2u);
      EXPECT_EQ(describe(records[1]), describe(b));
    }
  }
}

TEST(PrintoutShortBlocks, MarkersBeforeOffsetFourAreForgottenThere) {
  // One marker among lines 0..3 is cleared at line 4 and shortens nothing.
  const tApoint a = samplePoint(1), b = samplePoint(2);
  for (int offset = 0; offset < 4; ++offset) {
    SCOPED_TRACE(offset);
    Block block = standardBlock(a);
    block[offset] = "KELV4";
    expectRecords(parse(join({block, standardBlock(b)})), {a, b});
  }
}

TEST(PrintoutShortBlocks, RestartsBeforeTheBlockStartNeitherCrashNorLoop) {
  auto text = [](std::initializer_list<int> markers, std::initializer_list<std::pair<int, int>> addresses) {
    Block lines(50);
    for (int m : markers) lines[m] = "KELV4";
    for (auto [line, ltg] : addresses) {
      tApoint p;
      p.Ltg1 = p.Ltg2 = p.PdcLink = ltg;
      lines[line] = addressLine(p);
    }
    return join({lines}, 0);
  };
  {
    SCOPED_TRACE("markers on lines 0 and 1: the next block starts at line -3");
    const std::vector<tApoint> records = parse(text({0, 1}, {{7, 1}, {4, 3}}));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Ltg1, 1);
    EXPECT_EQ(records[1].Ltg1, 3);  // its line 7 is line 4
    EXPECT_EQ(records[1].Ain[0], -1);
  }
  {
    SCOPED_TRACE("markers on lines 1, 4, 5: blocks at 0 and 1 name each other");
    const std::vector<tApoint> records = parse(text({1, 4, 5}, {{7, 1}, {8, 2}}));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Ltg1, 1);
    EXPECT_EQ(records[1].Ltg1, 2);
  }
}

TEST(PrintoutShortBlocks, RunOfMarkersEnds) {
  // Blocks at the head of the run restart each other back and forth; the
  // parse ends, and the blocks before the run are untouched.
  std::vector<Block> blocks;
  std::vector<tApoint> expected;
  for (int seed = 1; seed <= 5; ++seed) {
    expected.push_back(samplePoint(seed));
    blocks.push_back(standardBlock(expected.back()));
  }
  blocks.push_back(Block(4, ""));
  blocks.push_back(Block(400, "KELV4"));
  const std::vector<tApoint> records = parse(join(blocks, 100));
  ASSERT_GT(records.size(), expected.size());
  ASSERT_LT(records.size(), 5u * 41 + 4 + 400 + 100 + 3);  // no start read twice
  expectRecords({records.begin(), records.begin() + 5}, expected);
}

// ---------------------------------------------------------------------------
// The layout with a DERCO row.

TEST(PrintoutDerco, RowsComeFromTheirOwnLines) {
  const tApoint p = samplePoint(21), decoy = samplePoint(42), next = samplePoint(3);
  tApoint expected = p;
  expected.Layout = 1;
  for (int32_t& v : expected.SdBit) v = -1;
  const struct {
    const char* name;
    Block block;
    bool shortBlock;
  } cases[] = {
      {"full block", dercoBlock(p, decoy), false},
      {"short block keeps the slip of line 35", firstLines(dercoBlock(p, decoy), 38), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectRecords(parse(join({c.block, standardBlock(next)})), {expected, next});
  }
}

TEST(PrintoutDerco, ChosenOnlyByAFailingLine20AndDercoOnLine22) {
  const tApoint p = samplePoint(21), decoy = samplePoint(42);
  const struct {
    const char* name;
    std::string line20;  // empty: as printed
    std::string line22;
    bool derco;
  } cases[] = {
      {"DERCO", "", counterRow("DERCO", kNarrow, p.AisMult, 4), true},
      {"longer word", "", counterRow("DERCOUNT", kNarrow, p.AisMult, 4), true},
      {"lowercase", "", counterRow("derco", kNarrow, p.AisMult, 4), false},
      {"four letters", "", counterRow("DERC", kNarrow, p.AisMult, 4), false},
      {"leading blank", "", counterRow(" DERCO", kNarrow, p.AisMult, 4), false},
      {"line 20 converts", counterRow("AISMULT", kWide, p.AisMult, 4),
       counterRow("DERCO", kNarrow, p.AisMult, 4), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Block block = dercoBlock(p, decoy);
    if (!c.line20.empty()) block[20] = c.line20;
    block[22] = c.line22;
    const std::vector<tApoint> records = parse(join({block}));
    ASSERT_EQ(records.size(), 1u);
    const tApoint& r = records[0];
    EXPECT_EQ(r.Layout, c.derco ? 1 : 0);
    // Kept from the standard reading either way.
    EXPECT_EQ(r.Ssyn[3], p.Ssyn[3]);
    EXPECT_EQ(r.SnBit[3], p.SnBit[3]);
    if (c.derco) {
      EXPECT_EQ(r.SdBit[0], -1);
      EXPECT_EQ(r.IncLoss[0], p.IncLoss[0]);
      EXPECT_EQ(r.Erco[0], p.Erco[0]);
      EXPECT_EQ(r.Slip, p.Slip);
    } else {
      EXPECT_EQ(r.SdBit[0], p.IncLoss[0]);
      EXPECT_EQ(r.IncLoss[0], decoy.IncLoss[0]);
      EXPECT_EQ(r.Erco[0], decoy.Erco[0]);
      EXPECT_EQ(r.Slip, decoy.Slip);
      EXPECT_EQ(r.AisMult[0], c.line20.empty() ? -1 : p.AisMult[0]);
    }
  }
}

TEST(PrintoutDerco, FailingRowIsSpoiledAsAWhole) {
  const tApoint p = samplePoint(21), decoy = samplePoint(42);
  Block block = dercoBlock(p, decoy);
  block[22] = placeAt(block[22], kNarrow[2], "   x");
  tApoint expected = p;
  expected.Layout = 1;
  for (int32_t& v : expected.SdBit) v = -1;
  for (int32_t& v : expected.AisMult) v = -1;
  expectRecords(parse(join({block})), {expected});
}
