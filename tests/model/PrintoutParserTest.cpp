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
  const Block a = StandardBlock(SamplePoint(1));
  const Block b = StandardBlock(SamplePoint(2));
  // A block takes 41 lines, yet 41 lines alone give no record and 42 give one. Two records need 82
  // lines, whether the second 41 are a block or empty: one block and 40 empty lines make 81 and
  // give one.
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
    EXPECT_EQ(Parse(Join(c.blocks, c.trailing)).size(), c.records);
  }
}

TEST(PrintoutBlocks, StandardBlocksGiveTheirNumbersInOrder) {
  const tApoint a = SamplePoint(1), b = SamplePoint(37), c = SamplePoint(99);
  ExpectRecords(Parse(Join({StandardBlock(a), StandardBlock(b), StandardBlock(c)})), {a, b, c});
}

TEST(PrintoutBlocks, AppendsToRecordsAlreadyThere) {
  sTeck<tApoint> points;
  const tApoint first = SamplePoint(5), second = SamplePoint(6);
  ParsePrintoutText(Join({StandardBlock(first)}), points);
  ParsePrintoutText(Join({StandardBlock(second)}), points);
  ASSERT_EQ(points.Count(), 2);
  EXPECT_EQ(Describe(points.GetAt(0)), Describe(first));
  EXPECT_EQ(Describe(points.GetAt(1)), Describe(second));
}

TEST(PrintoutBlocks, TextEndingWithinTheMarkerScanReadsAsIfFourEmptyLinesFollowed) {
  const tApoint a = SamplePoint(3), b = SamplePoint(4);
  tApoint shortA = a;
  shortA.Slip = -1;
  // A block's last line is at offset 40 while the marker scan reaches offset 44, so the last
  // block's scan looks four lines past the end of the text.
  const struct {
    const char* name;
    std::vector<Block> blocks;
    std::vector<tApoint> expected;
  } cases[] = {
      {"two standard blocks", {StandardBlock(a), StandardBlock(b)}, {a, b}},
      {"short block then a last one", {FirstLines(StandardBlock(a), 38), StandardBlock(b)}, {shortA, b}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<tApoint> bare = Parse(Join(c.blocks, 0));
    ExpectRecords(bare, Parse(Join(c.blocks, 4)));
    ExpectRecords(bare, c.expected);
  }
}

// ---------------------------------------------------------------------------
// Short blocks: a second marker within 45 lines of a block's start.

TEST(PrintoutShortBlocks, SecondMarkerStartsTheNextBlockAndDropsTheSlip) {
  const tApoint a = SamplePoint(1), b = SamplePoint(2), c = SamplePoint(3);
  tApoint shortA = a;
  shortA.Slip = -1;
  ExpectRecords(Parse(Join({FirstLines(StandardBlock(a), 38), StandardBlock(b), StandardBlock(c)})),
                {shortA, b, c});
}

TEST(PrintoutShortBlocks, NextBlockStartsFourLinesBeforeTheSecondMarker) {
  // The scan reaches offset 44; a marker at 45 is the next block's own.
  const tApoint a = SamplePoint(1), b = SamplePoint(2);
  for (size_t length : {38u, 39u, 40u, 41u}) {
    SCOPED_TRACE(length);
    tApoint first = a;
    if (length < 41) first.Slip = -1;
    Block block = StandardBlock(a);
    block.resize(length);
    ExpectRecords(Parse(Join({block, StandardBlock(b)})), {first, b});
  }
}

TEST(PrintoutShortBlocks, RowsAreReadAtFixedOffsetsEvenFromTheNextBlock) {
  // A block of 30 lines: its lines 30 and 34 are the next block's 0 and 4.
  const tApoint a = SamplePoint(1), b = SamplePoint(2);
  Block next = StandardBlock(b);
  const int32_t hdb33[] = {4321, 1234};
  next[0] = CounterRow("HDB33", kPair, hdb33, 2);
  tApoint expected = a;
  expected.Hdb33Seconds = hdb33[0];
  expected.Hdb33Minutes = hdb33[1];
  expected.CapctlBlocking = expected.CapctlRelease = -1;  // the next block's marker line
  expected.Slip = -1;
  ExpectRecords(Parse(Join({FirstLines(StandardBlock(a), 30), next})), {expected, b});
}

TEST(PrintoutShortBlocks, MarkerIsTheFirstFiveCharactersExactly) {
  const tApoint a = SamplePoint(1), b = SamplePoint(2);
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
    Block next = StandardBlock(b);
    next[0] = CounterRow("SLIP", kSlip, &slipInNext, 1);
    next[4] = c.marker;
    const std::vector<tApoint> records = Parse(Join({FirstLines(StandardBlock(a), 38), next}));
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].Slip, c.matches ? -1 : slipInNext);
    // Without a match the parser steps the usual 41 lines, three into the next block, so only the
    // first record is checked.
    if (c.matches) {
      ASSERT_EQ(records.size(), 2u);
      EXPECT_EQ(Describe(records[1]), Describe(b));
    }
  }
}

TEST(PrintoutShortBlocks, MarkersBeforeOffsetFourAreForgottenThere) {
  // One marker among lines 0..3 is cleared at line 4 and shortens nothing.
  const tApoint a = SamplePoint(1), b = SamplePoint(2);
  for (int offset = 0; offset < 4; ++offset) {
    SCOPED_TRACE(offset);
    Block block = StandardBlock(a);
    block[offset] = "KELV4";
    ExpectRecords(Parse(Join({block, StandardBlock(b)})), {a, b});
  }
}

TEST(PrintoutShortBlocks, RestartsBeforeTheBlockStartNeitherCrashNorLoop) {
  auto text = [](std::initializer_list<int> markers, std::initializer_list<std::pair<int, int>> addresses) {
    Block lines(50);
    for (int m : markers) lines[m] = "KELV4";
    for (auto [line, ltg] : addresses) {
      tApoint p;
      p.Ltg1 = p.Ltg2 = p.PdcLink = ltg;
      lines[line] = AddressLine(p);
    }
    return Join({lines}, 0);
  };
  {
    SCOPED_TRACE("markers on lines 0 and 1: the next block starts at line -3");
    const std::vector<tApoint> records = Parse(text({0, 1}, {{7, 1}, {4, 3}}));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Ltg1, 1);
    EXPECT_EQ(records[1].Ltg1, 3);  // its line 7 is line 4
    EXPECT_EQ(records[1].Ain[0], -1);
  }
  {
    SCOPED_TRACE("markers on lines 1, 4, 5: blocks at 0 and 1 name each other");
    const std::vector<tApoint> records = Parse(text({1, 4, 5}, {{7, 1}, {8, 2}}));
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
    expected.push_back(SamplePoint(seed));
    blocks.push_back(StandardBlock(expected.back()));
  }
  blocks.push_back(Block(4, ""));
  blocks.push_back(Block(400, "KELV4"));
  const std::vector<tApoint> records = Parse(Join(blocks, 100));
  ASSERT_GT(records.size(), expected.size());
  // The text has 709 lines and a start can be as low as -3, which makes 712 possible starts.
  ASSERT_LT(records.size(), 5u * 41 + 4 + 400 + 100 + 3);  // no start read twice
  ExpectRecords({records.begin(), records.begin() + 5}, expected);
}

// ---------------------------------------------------------------------------
// The layout with a DERCO row.

TEST(PrintoutDerco, RowsComeFromTheirOwnLines) {
  const tApoint p = SamplePoint(21), decoy = SamplePoint(42), next = SamplePoint(3);
  tApoint expected = p;
  expected.Layout = 1;
  for (int32_t& v : expected.SdBit) v = -1;
  const struct {
    const char* name;
    Block block;
    bool shortBlock;
  } cases[] = {
      {"full block", DercoBlock(p, decoy), false},
      {"short block keeps the slip of line 35", FirstLines(DercoBlock(p, decoy), 38), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRecords(Parse(Join({c.block, StandardBlock(next)})), {expected, next});
  }
}

TEST(PrintoutDerco, ChosenOnlyByAFailingLine20AndDercoOnLine22) {
  const tApoint p = SamplePoint(21), decoy = SamplePoint(42);
  const struct {
    const char* name;
    std::string line20;  // empty: as printed
    std::string line22;
    bool derco;
  } cases[] = {
      {"DERCO", "", CounterRow("DERCO", kNarrow, p.AisMult, 4), true},
      {"longer word", "", CounterRow("DERCOUNT", kNarrow, p.AisMult, 4), true},
      {"lowercase", "", CounterRow("derco", kNarrow, p.AisMult, 4), false},
      {"four letters", "", CounterRow("DERC", kNarrow, p.AisMult, 4), false},
      {"leading blank", "", CounterRow(" DERCO", kNarrow, p.AisMult, 4), false},
      {"line 20 converts", CounterRow("AISMULT", kWide, p.AisMult, 4),
       CounterRow("DERCO", kNarrow, p.AisMult, 4), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Block block = DercoBlock(p, decoy);
    if (!c.line20.empty()) block[20] = c.line20;
    block[22] = c.line22;
    const std::vector<tApoint> records = Parse(Join({block}));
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
  const tApoint p = SamplePoint(21), decoy = SamplePoint(42);
  Block block = DercoBlock(p, decoy);
  // The word DERCO stays, so the layout is still chosen and only AisMult is lost.
  block[22] = PlaceAt(block[22], kNarrow[2], "   x");
  tApoint expected = p;
  expected.Layout = 1;
  for (int32_t& v : expected.SdBit) v = -1;
  for (int32_t& v : expected.AisMult) v = -1;
  ExpectRecords(Parse(Join({block})), {expected});
}
