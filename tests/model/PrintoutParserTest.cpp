#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iterator>
#include <random>

#include "tests/support/PrintoutText.h"
#include "model/PrintoutParser.h"
#include "tests/support/TempDir.h"

using namespace printout;

namespace {

tApoint failed() {
  tApoint p;
  p.InitErr();
  return p;
}

// Lines 0..count-1 of a block: a short block.
Block firstLines(Block b, size_t count) {
  b.resize(count);
  return b;
}

void expectRecords(const std::vector<tApoint>& actual, const std::vector<tApoint>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    EXPECT_EQ(describe(actual[i]), describe(expected[i]));
  }
}

}  // namespace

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
// The address on line 7.

TEST(PrintoutAddress, PartsAreCutAtTheDelimiters) {
  const struct {
    const char* line;
    bool ok;
    int32_t ltg1, ltg2, pdcLink;
  } cases[] = {
      {"<DISPPCMAC:LTG=12-3,PDCLNK=45;", true, 12, 3, 45},
      {"<DISPPCMAC:LTG= 12-3,PDCLNK=45;", true, 12, 3, 45},
      {"<DISPPCMAC:LTG=12-\t3,PDCLNK=  45;  ", true, 12, 3, 45},
      {"12-3,PDCLNK:45;", true, 12, 3, 45},                // no "=": from the first character
      {"12-3,PDCLNK=45;", false, 0, 0, 0},                 // the first "=" is after the "-"
      {"<DISPPCMAC:LTG=12-3,PDCLNK:45;", true, 12, 3, 45},  // the seven skipped are not checked
      {"<DISPPCMAC:LTG=$C-0x3,PDCLNK=$2D;", true, 12, 3, 45},
      {"<DISPPCMAC:LTG=12-3,PDCLNK=45;LTG=1-1,PDCLNK=1;", true, 12, 3, 45},
      {"<DISPPCMAC:LTG=12 -3,PDCLNK=45;", false, 0, 0, 0},
      {"<DISPPCMAC:LTG=12-3 ,PDCLNK=45;", false, 0, 0, 0},
      {"<DISPPCMAC:LTG=12-3,PDCLNK=45 ;", false, 0, 0, 0},
      {"<DISPPCMAC:LTG=12,PDCLNK=45;", false, 0, 0, 0},   // no "-"
      {"<DISPPCMAC:LTG=12-3;PDCLNK=45", false, 0, 0, 0},  // no ","
      {"<DISPPCMAC:LTG=12-3,PDCLNK=45", false, 0, 0, 0},  // no ";"
      {";DISPPCMAC:LTG=12-3,PDCLNK=45", false, 0, 0, 0},  // ";" before ","
      {"<DISPPCMAC:LTG=12-3,PDCLNK=;", false, 0, 0, 0},
      {"<DISPPCMAC:LTG=12-,PDCLNK=45;", false, 0, 0, 0},
      {"<DISPPCMAC:LTG=-12-3,PDCLNK=45;", false, 0, 0, 0},  // the first "-" is the sign
      {"<DISPPCMAC:LTG-12=3,PDCLNK=45;", false, 0, 0, 0},   // "-" before "="
      {"<DISPPCMAC:LTG=1x-3,PDCLNK=45;", false, 0, 0, 0},
      {"", false, 0, 0, 0},
  };
  const tApoint next = samplePoint(8);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    tApoint p = samplePoint(2);
    Block block = standardBlock(p);
    block[7] = c.line;
    tApoint expected = failed();
    if (c.ok) {
      expected = p;
      expected.Ltg1 = c.ltg1, expected.Ltg2 = c.ltg2, expected.PdcLink = c.pdcLink;
    }
    expectRecords(parse(join({block, standardBlock(next)})), {expected, next});
  }
}

TEST(PrintoutAddress, UnreadableAddressGivesAnErrRecordAndTheNextBlockIsRead) {
  tApoint bad = samplePoint(2);
  Block block = dercoBlock(bad, samplePoint(3));
  block[7] = "<DISPPCMAC:LTG=12,PDCLNK=45;";
  const tApoint next = samplePoint(4);
  const std::vector<tApoint> records = parse(join({block, standardBlock(next)}));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].Direction, "err");
  EXPECT_EQ(records[0].Layout, 0);
  const std::vector<int32_t> n = numbers(records[0]);
  ASSERT_EQ(n.size(), 46u);
  for (size_t i = 0; i < n.size(); ++i) EXPECT_EQ(n[i], -1) << "number " << i;
  EXPECT_EQ(records[1].Direction, "");
  EXPECT_EQ(describe(records[1]), describe(next));
}

// ---------------------------------------------------------------------------
// Counter fields: 4 characters from the column, one failing field spoils its
// whole row and nothing else.

TEST(PrintoutFields, RowIsReadOrSpoiledAsAWhole) {
  const tApoint p = samplePoint(7);
  auto fields = [](const char* f0, const char* f1, const char* f2, const char* f3) {
    std::string line = "AIN";
    const char* f[] = {f0, f1, f2, f3};
    for (int k = 0; k < 4; ++k) line = placeAt(line, kWide[k], f[k]);
    return line;
  };
  const struct {
    const char* name;
    std::string line;
    bool ok;
    int32_t ain[4];
  } cases[] = {
      {"three blanks and a digit", fields("   7", "  12", " 345", "6789"), true, {7, 12, 345, 6789}},
      {"signs and zeros", fields("+007", "  -1", "0000", "-999"), true, {7, -1, 0, -999}},
      {"tab before the digit", fields("\t  5", "   6", "   7", "   8"), true, {5, 6, 7, 8}},
      {"hexadecimal", fields("0x1F", "  $A", "   0", "   0"), true, {31, 10, 0, 0}},
      {"digit in the fifth position", placeAt(fields("   1", "   2", "   3", "   4"), 23, "9"), true,
       {1, 2, 3, 4}},
      {"line ends inside the last field", fields("   1", "   2", "   3", "  4"), true,
       {1, 2, 3, 4}},
      {"letter in the third field", fields("   1", "   2", "   x", "   4"), false, {}},
      {"four blanks in the third field", fields("   1", "   2", "    ", "   4"), false, {}},
      {"first field fails", fields("  -", "   2", "   3", "   4"), false, {}},
      {"trailing blank", fields("   1", "   2", "   3", "  4 "), false, {}},
      {"decimal comma", fields("   1", " 7,5", "   3", "   4"), false, {}},
      {"line ends before column 19", "AIN", false, {}},
      {"line ends before the last field", fields("   1", "   2", "   3", "   4").substr(0, 52), false, {}},
      {"last field blanks only", fields("   1", "   2", "   3", "  "), false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Block block = standardBlock(p);
    block[13] = c.line;
    tApoint expected = p;
    for (int k = 0; k < 4; ++k) expected.Ain[k] = c.ok ? c.ain[k] : -1;
    expectRecords(parse(join({block})), {expected});
  }
}

TEST(PrintoutFields, EveryRowFailsOnItsOwn) {
  const tApoint p = samplePoint(11);
  // The last field of each row is spoiled; the ones before it convert.
  const struct {
    int offset;
    int lastColumn;
    std::vector<int32_t tApoint::*> scalars;
    int32_t (tApoint::*row)[4];
  } cases[] = {
      {13, 53, {}, &tApoint::Ain},     {14, 53, {}, &tApoint::Syn},
      {15, 53, {}, &tApoint::Ssyn},    {16, 53, {}, &tApoint::DBit},
      {17, 53, {}, &tApoint::SdBit},   {18, 53, {}, &tApoint::SnBit},
      {19, 53, {}, &tApoint::IncLoss}, {20, 53, {}, &tApoint::AisMult},
      {24, 47, {}, &tApoint::Erco},
      {29, 29, {&tApoint::Hdb35Seconds, &tApoint::Hdb35Minutes}, nullptr},
      {30, 29, {&tApoint::Hdb33Seconds, &tApoint::Hdb33Minutes}, nullptr},
      {34, 29, {&tApoint::CapctlBlocking, &tApoint::CapctlRelease}, nullptr},
      {38, 29, {&tApoint::Slip}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.offset));
    Block block = standardBlock(p);
    block[c.offset] = placeAt(block[c.offset], c.lastColumn, "  x ");
    tApoint expected = p;
    for (auto s : c.scalars) expected.*s = -1;
    if (c.row)
      for (int32_t& v : expected.*c.row) v = -1;
    expectRecords(parse(join({block})), {expected});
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

// ---------------------------------------------------------------------------
// Line breaks and the end of the text.

TEST(PrintoutLines, EveryKindOfLineBreakEndsALine) {
  const std::vector<Block> blocks = {standardBlock(samplePoint(1)), standardBlock(samplePoint(2))};
  const std::vector<tApoint> expected = parse(join(blocks, 4, "\n"));
  ASSERT_EQ(expected.size(), 2u);
  std::string mixed;
  // A lone CR is never followed by an empty line ended by LF: that pair
  // would be one CR LF.
  const char* const breaks[] = {"\r\n", "\n", "\r"};
  int k = 0;
  for (const Block& b : blocks)
    for (const std::string& line : b) mixed += line + breaks[k++ % 3];
  mixed += "\r\n\r\r\n\n";
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"CR LF", join(blocks, 4, "\r\n")},
      {"lone CR", join(blocks, 4, "\r")},
      {"mixed", mixed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectRecords(parse(c.text), expected);
  }
}

TEST(PrintoutLines, FinalBreakAddsNoLine) {
  // 41 lines give no record, 42 give one.
  const Block block = standardBlock(samplePoint(1));
  for (const char* eol : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(eol)));
    const std::string text = join({block}, 0, eol);
    EXPECT_EQ(parse(text).size(), 0u);
    EXPECT_EQ(parse(text + eol).size(), 1u);
    EXPECT_EQ(parse(text + "tail").size(), 1u);
  }
}

TEST(PrintoutLines, NulEndsTheText) {
  const tApoint a = samplePoint(1), b = samplePoint(2);
  const std::string two = join({standardBlock(a), standardBlock(b)});
  const std::string more = join({standardBlock(samplePoint(3))});
  const struct {
    const char* name;
    std::string text;
    std::vector<tApoint> expected;
  } cases[] = {
      {"after two blocks", two + std::string(1, '\0') + more, {a, b}},
      // 41 + 13 lines and a part: too few lines left for a second block
      {"inside the second block",
       join({standardBlock(a), firstLines(standardBlock(b), 13)}, 0) + std::string("AIN  \0  12\n", 11) +
           more,
       {a}},
      {"at the start", std::string(1, '\0') + two, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectRecords(parse(c.text), c.expected);
  }
}

namespace {

// The reference: the whole text split at once.
std::vector<std::string> splitAtOnce(std::string_view text) {
  std::vector<std::string> lines;
  text = text.substr(0, text.find('\0'));
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      line += text[i];
      continue;
    }
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

// Lines are searched many bytes at a time: a break at any place in such a
// stretch, or at a piece's end, ends its line where a split would.
TEST(PrintoutLines, BreakAnywhereInALongLineEndsItThere) {
  for (const char* brk : {"\n", "\r", "\r\n"}) {
    for (size_t length = 0; length <= 40; ++length) {
      const std::string text = std::string(length, 'x') + brk + std::string(length % 19, 'y') + brk + "z";
      const std::vector<std::string> expected = splitAtOnce(text);
      SCOPED_TRACE(testing::PrintToString(text));
      PrintoutLines whole(text);
      for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(whole[static_cast<ptrdiff_t>(i)], expected[i]) << i;
      EXPECT_FALSE(whole.hasMoreThan(static_cast<ptrdiff_t>(expected.size())));
      for (size_t piece : {1, 7, 16, 17}) {
        PrintoutLines pieces(ReaderOf(text), piece);
        for (size_t i = 0; i < expected.size(); ++i)
          ASSERT_EQ(pieces[static_cast<ptrdiff_t>(i)], expected[i]) << "piece " << piece << ", line " << i;
        EXPECT_FALSE(pieces.hasMoreThan(static_cast<ptrdiff_t>(expected.size()))) << "piece " << piece;
      }
    }
  }
}

TEST(PrintoutLines, AnyOrderOfLinesReadsAsASplitWould) {
  const auto split = splitAtOnce;
  // Random texts of short lines, empty lines and every kind of break.
  std::mt19937 random(20240314);
  const char* const pieces[] = {"a", "KELV4", "12", " ", "\n", "\r", "\r\n", "\n\r", "\r\r"};
  for (int round = 0; round < 200; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 400);
    for (int k = 0; k < length; ++k) text += pieces[random() % std::size(pieces)];
    if (round % 10 == 0) text += std::string(1, '\0') + "x\ny";
    const std::vector<std::string> expected = split(text);
    const auto count = static_cast<ptrdiff_t>(expected.size());
    SCOPED_TRACE(testing::PrintToString(text));
    PrintoutLines lines(text);
    // Jumps both ways, walks down from the end and past both ends.
    std::vector<ptrdiff_t> order;
    for (int k = 0; k < 300; ++k) order.push_back(static_cast<ptrdiff_t>(random() % (count + 8)) - 4);
    for (ptrdiff_t i = count + 2; i >= -2; --i) order.push_back(i);
    for (ptrdiff_t i : order) {
      ASSERT_EQ(lines[i], i >= 0 && i < count ? expected[static_cast<size_t>(i)] : "") << "line " << i;
      ASSERT_EQ(lines.hasMoreThan(i), i < count) << "more than " << i;
    }
  }
}

// ---------------------------------------------------------------------------
// Reading the file.

class PrintoutFile : public testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = dir_.file(name);
    WriteBytes(path, bytes);
    return path;
  }

  TempDir dir_;
};

TEST_F(PrintoutFile, FileGivesTheRecordsOfItsText) {
  // Longer than several of the pieces it is read in.
  std::vector<Block> blocks;
  for (int i = 0; i < 1000; ++i) blocks.push_back(i % 7 == 3 ? dercoBlock(samplePoint(i), samplePoint(i + 1))
                                                             : standardBlock(samplePoint(i)));
  const std::string crlf = join(blocks, 4, "\r\n");
  ASSERT_GT(crlf.size(), 3 * PrintoutLines::kPieceSize);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"CR LF", crlf},
      {"lone CR", join(blocks, 4, "\r")},
      {"a NUL past the first piece", crlf.substr(0, crlf.size() / 2) + std::string(1, '\0') + crlf},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sTeck<tApoint> fromFile;
    ParsePrintoutFile(write("pcm.txt", c.bytes), fromFile);
    sTeck<tApoint> fromText;
    ParsePrintoutText(c.bytes, fromText);
    ASSERT_EQ(fromFile.Count(), fromText.Count());
    for (const Elem<tApoint>*a = fromFile.Head, *b = fromText.Head; a; a = a->Next, b = b->Next)
      ASSERT_EQ(describe(a->Data), describe(b->Data));
  }
}

TEST(PrintoutLines, ALineLeftBehindByPiecesIsRefused) {
  const std::string text = join({standardBlock(samplePoint(1)), standardBlock(samplePoint(2))});
  PrintoutLines lines(ReaderOf(text), 16);
  PrintoutLines whole(text);
  // Pieces shorter than a line: the bytes held begin at most one line before
  // the window.
  constexpr ptrdiff_t kLast = 85, kOldest = kLast - PrintoutLines::kWindow + 1;
  EXPECT_EQ(lines[kLast], whole[kLast]);
  EXPECT_EQ(lines[kOldest], whole[kOldest]);
  EXPECT_THROW(lines[0], std::logic_error);
}

TEST_F(PrintoutFile, UnreadableFileIsNamedInTheError) {
  const std::string missing = dir_.file("нет такого.txt");
  const std::string directory = dir_.path().string();
  // Refused before any read: reading it would wait for a writer.
  const std::string fifo = dir_.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {missing, directory, fifo}) {
    SCOPED_TRACE(path);
    try {
      sTeck<tApoint> points;
      ParsePrintoutFile(path, points);
      ADD_FAILURE() << "no error";
    } catch (const PrintoutError& e) {
      const std::string prefix = "Не могу прочитать файл распечатки " + path + ": ";
      const std::string message = e.what();
      EXPECT_EQ(message.substr(0, prefix.size()), prefix);
      EXPECT_GT(message.size(), prefix.size());
    }
  }
}
