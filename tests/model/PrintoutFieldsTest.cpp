// The parser within a block: the address on line 7 and the counter fields.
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
// The address on line 7.

TEST(PrintoutAddress, PartsAreCutAtTheDelimiters) {
  // The first "=", "-", "," and ";" bound the parts. In the first row 12 lies between "=" and "-",
  // 3 runs up to the comma, then the seven characters "PDCLNK=" are skipped and 45 ends at the
  // semicolon. Blanks or tabs before a number are accepted, blanks after it are not, and
  // hexadecimal works: $C, 0x3 and $2D give 12, 3 and 45.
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
  // A sound block follows the tested one, so a bad address that upset the reading of the next
  // block would show.
  const tApoint next = SamplePoint(8);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    tApoint p = SamplePoint(2);
    Block block = StandardBlock(p);
    block[7] = c.line;
    // A single bad part spoils the whole record, not just the address. With a good address only
    // the three address numbers differ from the sample.
    tApoint expected = Failed();
    if (c.ok) {
      expected = p;
      expected.Ltg1 = c.ltg1, expected.Ltg2 = c.ltg2, expected.PdcLink = c.pdcLink;
    }
    ExpectRecords(Parse(Join({block, StandardBlock(next)})), {expected, next});
  }
}

TEST(PrintoutAddress, UnreadableAddressGivesAnErrRecordAndTheNextBlockIsRead) {
  tApoint bad = SamplePoint(2);
  // The block has the DERCO layout, which would otherwise set Layout to 1; the err record must
  // still have 0.
  Block block = DercoBlock(bad, SamplePoint(3));
  block[7] = "<DISPPCMAC:LTG=12,PDCLNK=45;";
  const tApoint next = SamplePoint(4);
  const std::vector<tApoint> records = Parse(Join({block, StandardBlock(next)}));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].Direction, "err");
  EXPECT_EQ(records[0].Layout, 0);
  const std::vector<int32_t> n = Numbers(records[0]);
  // 46 is three address numbers, nine rows of four counters and seven single counters.
  ASSERT_EQ(n.size(), 46u);
  for (size_t i = 0; i < n.size(); ++i) EXPECT_EQ(n[i], -1) << "number " << i;
  EXPECT_EQ(records[1].Direction, "");
  EXPECT_EQ(Describe(records[1]), Describe(next));
}

// ---------------------------------------------------------------------------
// Counter fields: 4 characters from the column, one failing field spoils its
// whole row and nothing else.

TEST(PrintoutFields, RowIsReadOrSpoiledAsAWhole) {
  const tApoint p = SamplePoint(7);
  // Builds the tested row by putting four texts at the columns in kWide, the first at 19 and the
  // last at 53.
  auto fields = [](const char* f0, const char* f1, const char* f2, const char* f3) {
    std::string line = "AIN";
    const char* f[] = {f0, f1, f2, f3};
    for (int k = 0; k < 4; ++k) line = PlaceAt(line, kWide[k], f[k]);
    return line;
  };
  // A field is four characters wide: with "   1" in columns 19 to 22, the 9 put at column 23 is
  // not read. The line may end inside the last field, where "  4" still gives 4, but a blank after
  // the digit or nothing but blanks fails. The ain values of rows with ok false are not used.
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
      {"digit in the fifth position", PlaceAt(fields("   1", "   2", "   3", "   4"), 23, "9"), true,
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
    Block block = StandardBlock(p);
    block[13] = c.line;
    tApoint expected = p;
    // One bad field costs the row: with x in the third, 1, 2 and 4 are good numbers, yet all four
    // become -1.
    for (int k = 0; k < 4; ++k) expected.Ain[k] = c.ok ? c.ain[k] : -1;
    ExpectRecords(Parse(Join({block})), {expected});
  }
}

TEST(PrintoutFields, EveryRowFailsOnItsOwn) {
  const tApoint p = SamplePoint(11);
  // The last field of each row is spoiled; the ones before it convert.
  const struct {
    int offset;
    int lastColumn;
    // A row of four is named by row; lines with one or two counters list them here and leave row
    // null.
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
    // A fresh block per case keeps earlier damage out, so the expected record differs from the
    // sample in one row only.
    Block block = StandardBlock(p);
    block[c.offset] = PlaceAt(block[c.offset], c.lastColumn, "  x ");
    tApoint expected = p;
    for (auto s : c.scalars) expected.*s = -1;
    if (c.row)
      for (int32_t& v : expected.*c.row) v = -1;
    ExpectRecords(Parse(Join({block})), {expected});
  }
}
