/*
 * Prints counter records as printout text and reads such text back through the parser. A record
 * goes through CounterRow and PlaceAt into fixed columns of a 41-line block, Join turns blocks
 * into one text, and Parse returns the records found in it. Parse also repeats the reading in
 * small pieces and reports a test failure when the records differ, so it belongs inside a running
 * GoogleTest test. Numbers and Describe flatten a record for comparison and messages, and both
 * depend on one field order.
 */
#include "tests/support/PrintoutText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "model/PrintoutParser.h"

namespace printout {

// Columns count from 1, so column must be at least 1: 0 would wrap to a huge offset. Text already
// standing at the column is overwritten, and the line grows when the new text runs past its end.
std::string PlaceAt(std::string line, int column, std::string_view text) {
  const size_t from = static_cast<size_t>(column - 1);
  if (line.size() < from) line.resize(from, ' ');
  // At the very end of the line the count to replace is 0, so the text is appended. "AIN" with
  // column 19 is first padded to 18 characters, then gets its field in columns 19 to 22.
  line.replace(from, std::min(text.size(), line.size() - from), text);
  return line;
}

std::string CounterRow(std::string_view label, const int* columns, const int32_t* values, int count) {
  std::string line(label);
  for (int k = 0; k < count; ++k) {
    char field[16];
    // The width of 4 is a minimum: 7 gives three blanks and a 7, while a five-digit value spills
    // one character to the right of its field. The buffer holds any 32-bit value.
    std::snprintf(field, sizeof field, "%4d", values[k]);
    line = PlaceAt(line, columns[k], field);
  }
  return line;
}

// Direction and Layout keep their defaults, so a caller that compares whole records sets them
// itself where needed.
tApoint SamplePoint(int seed) {
  tApoint p;
  p.Ltg1 = seed;
  p.Ltg2 = seed % 8;
  p.PdcLink = 100 + seed;
  // The 43 counters run on from seed * 100: seed 1 gives Ain 100 to 103, Erco 132 to 135 and Slip
  // 142. Neighbouring seeds therefore share no counter, but seeds 100 apart repeat them through
  // the modulo and differ only in the address fields.
  int32_t next = seed * 100;
  for (int32_t* row : {p.Ain, p.Syn, p.Ssyn, p.DBit, p.SdBit, p.SnBit, p.IncLoss, p.AisMult, p.Erco})
    for (int k = 0; k < 4; ++k) row[k] = next++ % 10000;
  for (int32_t* v : {&p.Hdb35Seconds, &p.Hdb35Minutes, &p.Hdb33Seconds, &p.Hdb33Minutes,
                     &p.CapctlBlocking, &p.CapctlRelease, &p.Slip})
    *v = next++ % 10000;
  return p;
}

std::string AddressLine(const tApoint& p) {
  return "<DISPPCMAC:LTG=" + std::to_string(p.Ltg1) + "-" + std::to_string(p.Ltg2) +
         ",PDCLNK=" + std::to_string(p.PdcLink) + ";";
}

namespace {

// The frame both layouts share: heading, marker, command echo, row labels.
Block Frame(const tApoint& p) {
  // Indexes 0 to 40; a line nobody assigns stays empty but still counts, which keeps the rows at
  // their places.
  Block b(41);
  b[1] = "MSU01/BSC01                     2024-03-14  10:15:02";
  b[2] = "DISPPCMAC:LTG=" + std::to_string(p.Ltg1) + "-" + std::to_string(p.Ltg2) + ";";
  b[4] = "KELV4      EXEC'D";
  b[6] = "PCM ALARM COUNTERS";
  b[7] = AddressLine(p);
  b[9] = "                  PORT0      PORT1        PORT2     PORT3";
  b[10] = "-----------------------------------------------------------";
  b[40] = "END JOB 4711";
  return b;
}

}  // namespace

Block StandardBlock(const tApoint& p) {
  Block b = Frame(p);
  b[13] = CounterRow("AIN", kWide, p.Ain, 4);
  b[14] = CounterRow("SYN", kWide, p.Syn, 4);
  b[15] = CounterRow("SSYN", kWide, p.Ssyn, 4);
  b[16] = CounterRow("DBIT", kWide, p.DBit, 4);
  b[17] = CounterRow("SDBIT", kWide, p.SdBit, 4);
  b[18] = CounterRow("SNBIT", kWide, p.SnBit, 4);
  b[19] = CounterRow("INCLOSS", kWide, p.IncLoss, 4);
  b[20] = CounterRow("AISMULT", kWide, p.AisMult, 4);
  b[22] = "ERROR COUNTERS";
  b[24] = CounterRow("ERCO", kNarrow, p.Erco, 4);
  b[27] = "HDB3 VIOLATIONS       SEC      MIN";
  const int32_t hdb35[] = {p.Hdb35Seconds, p.Hdb35Minutes};
  const int32_t hdb33[] = {p.Hdb33Seconds, p.Hdb33Minutes};
  const int32_t capctl[] = {p.CapctlBlocking, p.CapctlRelease};
  b[29] = CounterRow("HDB35", kPair, hdb35, 2);
  b[30] = CounterRow("HDB33", kPair, hdb33, 2);
  b[34] = CounterRow("CAPCTL", kPair, capctl, 2);
  b[38] = CounterRow("SLIP", kSlip, &p.Slip, 1);
  return b;
}

// Ssyn, DBit and AisMult appear here under the labels DAIS, DSYN and DERCO.
Block DercoBlock(const tApoint& p, const tApoint& decoy) {
  Block b = Frame(p);
  b[13] = CounterRow("AIN", kWide, p.Ain, 4);
  b[14] = CounterRow("SYN", kWide, p.Syn, 4);
  b[15] = CounterRow("DAIS", kWide, p.Ssyn, 4);
  b[16] = CounterRow("DSYN", kWide, p.DBit, 4);
  b[17] = CounterRow("INCLOSS", kWide, p.IncLoss, 4);
  b[18] = CounterRow("SNBIT", kWide, p.SnBit, 4);
  // The decoy rows stand at the indexes where StandardBlock prints the same counters: 19 for
  // IncLoss, 24 for Erco, 29 and 30 for the HDB3 pairs, 34 for CAPCTL and 38 for SLIP.
  b[19] = CounterRow("OLDLOSS", kWide, decoy.IncLoss, 4);
  b[20] = "MULTIFRAME         (SEE DERCO)";
  b[21] = CounterRow("ERCO", kNarrow, p.Erco, 4);
  b[22] = CounterRow("DERCO", kNarrow, p.AisMult, 4);
  b[24] = CounterRow("OLDERCO", kNarrow, decoy.Erco, 4);
  const int32_t hdb35[] = {p.Hdb35Seconds, p.Hdb35Minutes};
  const int32_t hdb33[] = {p.Hdb33Seconds, p.Hdb33Minutes};
  const int32_t capctl[] = {p.CapctlBlocking, p.CapctlRelease};
  b[26] = CounterRow("HDB35", kPair, hdb35, 2);
  b[27] = CounterRow("HDB33", kPair, hdb33, 2);
  b[31] = CounterRow("CAPCTL", kPair, capctl, 2);
  b[35] = CounterRow("SLIP", kSlip, &p.Slip, 1);
  const int32_t oldHdb35[] = {decoy.Hdb35Seconds, decoy.Hdb35Minutes};
  const int32_t oldHdb33[] = {decoy.Hdb33Seconds, decoy.Hdb33Minutes};
  const int32_t oldCapctl[] = {decoy.CapctlBlocking, decoy.CapctlRelease};
  b[29] = CounterRow("OLDHDB35", kPair, oldHdb35, 2);
  b[30] = CounterRow("OLDHDB33", kPair, oldHdb33, 2);
  b[34] = CounterRow("OLDCAPCTL", kPair, oldCapctl, 2);
  b[38] = CounterRow("OLDSLIP", kSlip, &decoy.Slip, 1);
  return b;
}

std::string Join(const std::vector<Block>& blocks, int trailingLines, std::string_view eol) {
  std::string text;
  for (const Block& b : blocks)
    for (const std::string& line : b) (text += line) += eol;
  for (int k = 0; k < trailingLines; ++k) text += eol;
  return text;
}

namespace {

std::vector<tApoint> RecordsOf(const sTeck<tApoint>& points) {
  std::vector<tApoint> out;
  for (int i = 0; i < points.Count(); ++i) out.push_back(points.GetAt(i));
  return out;
}

// The text's records when it is read in pieces of pieceSize bytes.
std::vector<tApoint> ParseInPieces(std::string_view text, size_t pieceSize) {
  PrintoutLines lines(ReaderOf(text), pieceSize);
  sTeck<tApoint> points;
  ParsePrintoutLines(lines, points);
  return RecordsOf(points);
}

}  // namespace

std::vector<tApoint> Parse(std::string_view text) {
  sTeck<tApoint> points;
  ParsePrintoutText(text, points);
  std::vector<tApoint> whole = RecordsOf(points);
  // One byte at a time splits every line and every two-character line end; 4096 can take a short
  // text in one piece.
  for (size_t pieceSize : {1, 3, 64, 4096}) {
    const std::vector<tApoint> pieces = ParseInPieces(text, pieceSize);
    // The failure is not fatal, so the remaining sizes are still tried and the caller gets the
    // whole-text records.
    if (pieces != whole) ADD_FAILURE() << "read in pieces of " << pieceSize << " bytes, the text gives other records";
  }
  return whole;
}

// Direction and Layout are no numbers of this list; Describe prints them separately. Its names
// follow this order, so a change here needs the same change there.
std::vector<int32_t> Numbers(const tApoint& p) {
  std::vector<int32_t> out = {p.Ltg1, p.Ltg2, p.PdcLink};
  for (const int32_t* row : {p.Ain, p.Syn, p.Ssyn, p.DBit, p.SdBit, p.SnBit, p.IncLoss, p.AisMult, p.Erco})
    out.insert(out.end(), row, row + 4);
  for (int32_t v : {p.Hdb35Seconds, p.Hdb35Minutes, p.Hdb33Seconds, p.Hdb33Minutes,
                    p.CapctlBlocking, p.CapctlRelease, p.Slip})
    out.push_back(v);
  return out;
}

std::string Describe(const tApoint& p) {
  static const char* const names[] = {"Ltg1", "Ltg2", "PdcLink", "Ain", "Syn", "Ssyn", "DBit", "SdBit",
                                      "SnBit", "IncLoss", "AisMult", "Erco", "Hdb35Seconds",
                                      "Hdb35Minutes", "Hdb33Seconds", "Hdb33Minutes",
                                      "CapctlBlocking", "CapctlRelease", "Slip"};
  const std::vector<int32_t> n = Numbers(p);
  std::string out = "Direction=\"" + p.Direction + "\"\nLayout=" + std::to_string(p.Layout) + "\n";
  size_t at = 0;
  for (int name = 0; name < 19; ++name) {
    // Names 3 to 11, Ain to Erco, take four numbers each and the other ten take one: 9 * 4 + 10 =
    // 46, exactly what Numbers gives. A wrong width would shift all later values or read past the
    // end.
    const int width = name >= 3 && name <= 11 ? 4 : 1;
    out += names[name];
    out += "=";
    for (int k = 0; k < width; ++k) out += (k ? "," : "") + std::to_string(n[at++]);
    out += "\n";
  }
  return out;
}

}  // namespace printout
