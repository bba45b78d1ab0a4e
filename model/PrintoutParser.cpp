#include "model/PrintoutParser.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "model/IntText.h"
#include "platform/files/ReadFile.h"

namespace {

constexpr int kBlockLines = 41;
// The marker scan looks this many lines from a block's start.
constexpr int kScanLines = 45;

// 1-based columns of the fields of a row.
constexpr int kWide[] = {19, 30, 43, 53};
constexpr int kNarrow[] = {20, 29, 38, 47};
constexpr int kPair[] = {20, 29};
constexpr int kSlip[] = {29};

bool StartsWith5(std::string_view line, std::string_view word) {
  return line.size() >= 5 && line.compare(0, 5, word) == 0;
}

// The 4 characters from a 1-based column, cut short where the line ends.
std::string_view FieldAt(std::string_view line, int column) {
  const size_t from = static_cast<size_t>(column - 1);
  if (from >= line.size()) return {};
  return line.substr(from, 4);
}

// A field's number. Nearly every field is blanks before decimal digits,
// read here at once (four digits cannot overflow); the rest goes through the
// full rules.
bool FieldNumber(std::string_view field, int32_t& value) {
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  const size_t firstDigit = i;
  int32_t number = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) number = number * 10 + (field[i] - '0');
  if (i == field.size() && i > firstDigit) {
    value = number;
    return true;
  }
  return TryStrToInt(field, value);
}

// One row: all its fields from one line, or all -1 when any fails.
template <size_t N>
bool ReadRow(std::string_view line, const int (&columns)[N], int32_t* const (&out)[N]) {
  int32_t values[N];
  for (size_t k = 0; k < N; ++k) {
    if (!FieldNumber(FieldAt(line, columns[k]), values[k])) {
      for (int32_t* target : out) *target = -1;
      return false;
    }
  }
  for (size_t k = 0; k < N; ++k) *out[k] = values[k];
  return true;
}

// Copy(s, from, count) with 1-based from: empty when count is not positive,
// which is how a missing or misplaced delimiter empties a part.
std::string_view CopyPart(std::string_view s, ptrdiff_t from, ptrdiff_t count) {
  if (count <= 0 || from < 1 || static_cast<size_t>(from) > s.size()) return {};
  return s.substr(static_cast<size_t>(from - 1), static_cast<size_t>(count));
}

// 1-based position of the first c, 0 when absent.
ptrdiff_t Pos(std::string_view s, char c) {
  const size_t at = s.find(c);
  return at == std::string_view::npos ? 0 : static_cast<ptrdiff_t>(at) + 1;
}

// "<DISPPCMAC:LTG=12-3,PDCLNK=45;"
bool ReadAddress(std::string_view line, tApoint& point) {
  const ptrdiff_t equals = Pos(line, '='), dash = Pos(line, '-'), comma = Pos(line, ',');
  const ptrdiff_t semicolon = Pos(line, ';');
  // The seven characters skipped after the comma are "PDCLNK=".
  return TryStrToInt(CopyPart(line, equals + 1, dash - equals - 1), point.Ltg1) &&
         TryStrToInt(CopyPart(line, dash + 1, comma - dash - 1), point.Ltg2) &&
         TryStrToInt(CopyPart(line, comma + 8, semicolon - comma - 8), point.PdcLink);
}

class BlockReader {
 public:
  explicit BlockReader(PrintoutLines& lines) : lines_(lines) {}

  // A line outside the text reads as empty: the marker scan and the fixed
  // offsets of a block near the end may reach past it.
  std::string_view GetLine(ptrdiff_t start, int offset) const { return lines_[start + offset]; }

  void ReadStandard(ptrdiff_t s, bool shortBlock, tApoint& p, bool& derco) const {
    ReadRow(GetLine(s, 13), kWide, {&p.Ain[0], &p.Ain[1], &p.Ain[2], &p.Ain[3]});
    ReadRow(GetLine(s, 14), kWide, {&p.Syn[0], &p.Syn[1], &p.Syn[2], &p.Syn[3]});
    ReadRow(GetLine(s, 15), kWide, {&p.Ssyn[0], &p.Ssyn[1], &p.Ssyn[2], &p.Ssyn[3]});
    ReadRow(GetLine(s, 16), kWide, {&p.DBit[0], &p.DBit[1], &p.DBit[2], &p.DBit[3]});
    ReadRow(GetLine(s, 17), kWide, {&p.SdBit[0], &p.SdBit[1], &p.SdBit[2], &p.SdBit[3]});
    ReadRow(GetLine(s, 18), kWide, {&p.SnBit[0], &p.SnBit[1], &p.SnBit[2], &p.SnBit[3]});
    ReadRow(GetLine(s, 19), kWide, {&p.IncLoss[0], &p.IncLoss[1], &p.IncLoss[2], &p.IncLoss[3]});
    if (!ReadRow(GetLine(s, 20), kWide, {&p.AisMult[0], &p.AisMult[1], &p.AisMult[2], &p.AisMult[3]}))
      derco = StartsWith5(GetLine(s, 22), "DERCO");
    ReadRow(GetLine(s, 24), kNarrow, {&p.Erco[0], &p.Erco[1], &p.Erco[2], &p.Erco[3]});
    ReadRow(GetLine(s, 29), kPair, {&p.Hdb35Seconds, &p.Hdb35Minutes});
    ReadRow(GetLine(s, 30), kPair, {&p.Hdb33Seconds, &p.Hdb33Minutes});
    ReadRow(GetLine(s, 34), kPair, {&p.CapctlBlocking, &p.CapctlRelease});
    // The slip line of a short block belongs to the next block.
    if (shortBlock)
      p.Slip = -1;
    else
      ReadRow(GetLine(s, 38), kSlip, {&p.Slip});
  }

  void ReadDerco(ptrdiff_t s, tApoint& p) const {
    for (int32_t& v : p.SdBit) v = -1;
    ReadRow(GetLine(s, 17), kWide, {&p.IncLoss[0], &p.IncLoss[1], &p.IncLoss[2], &p.IncLoss[3]});
    ReadRow(GetLine(s, 22), kNarrow, {&p.AisMult[0], &p.AisMult[1], &p.AisMult[2], &p.AisMult[3]});
    ReadRow(GetLine(s, 21), kNarrow, {&p.Erco[0], &p.Erco[1], &p.Erco[2], &p.Erco[3]});
    ReadRow(GetLine(s, 26), kPair, {&p.Hdb35Seconds, &p.Hdb35Minutes});
    ReadRow(GetLine(s, 27), kPair, {&p.Hdb33Seconds, &p.Hdb33Minutes});
    ReadRow(GetLine(s, 31), kPair, {&p.CapctlBlocking, &p.CapctlRelease});
    ReadRow(GetLine(s, 35), kSlip, {&p.Slip});
  }

 private:
  PrintoutLines& lines_;
};

constexpr std::string_view kAddressStart = "<DISPPCMAC:LTG=";

// Lines that stand before a block instead of in it, as a terminal's stray
// line between blocks: when none of the block's first five lines holds the
// marker and its address cannot be read, the block starts four lines before
// the first marker further down (within the marker scan's reach). Returns
// how many lines the block start moves; 0 when the block is read where it
// stands.
ptrdiff_t StrayLinesBefore(const BlockReader& reader, ptrdiff_t start) {
  for (int j = 0; j <= 4; ++j)
    if (StartsWith5(reader.GetLine(start, j), "KELV4")) return 0;
  tApoint probe;
  if (ReadAddress(reader.GetLine(start, 7), probe)) return 0;
  for (int j = 5; j < kScanLines; ++j)
    if (StartsWith5(reader.GetLine(start, j), "KELV4")) return j - 4;
  return 0;
}

void NoteSkip(ptrdiff_t start, ptrdiff_t count, BlockPlacement& placement) {
  ++placement.skips;
  placement.skippedLines += static_cast<long>(count);
  if (placement.firstSkips.size() < BlockPlacement::kSkipsNamed)
    placement.firstSkips.push_back({static_cast<long>(start) + 1, static_cast<long>(count)});
}

// Notes a block whose marker or address is not on its line; remembers the
// address of one that has it.
void NotePlacement(const BlockReader& reader, ptrdiff_t start, BlockPlacement& placement) {
  const std::string_view address = reader.GetLine(start, 7);
  const bool addressThere = address.starts_with(kAddressStart);
  ++placement.blocks;
  if (!StartsWith5(reader.GetLine(start, 4), "KELV4") || !addressThere) {
    if (placement.misplaced++ == 0) placement.firstLine = static_cast<long>(start) + 1;
  }
  if (addressThere && placement.misplaced == 0) placement.addressAbove = std::string(address);
}

}  // namespace

void ParsePrintoutLines(PrintoutLines& lines, sTeck<tApoint>& points, BlockPlacement* placement) {
  const BlockReader reader(lines);

  // Two markers among a block's first four lines restart the next block up
  // to three lines before it (never before line -3); such restarts can come
  // back to a start already read and would loop for ever, so the parse stops
  // at the first start read twice.
  constexpr ptrdiff_t kLowestStart = -3;
  std::vector<bool> started;
  auto firstStart = [&started](ptrdiff_t start) {
    const auto index = static_cast<size_t>(start - kLowestStart);
    if (index >= started.size()) started.resize(std::max(2 * started.size(), index + 1024));
    if (started[index]) return false;
    started[index] = true;
    return true;
  };

  ptrdiff_t blockStart = 0;
  ptrdiff_t nextBlockStart = 0;
  bool anyPass = false;
  bool advanceNormally = true;
  while (lines.HasMoreThan(blockStart + kBlockLines)) {
    bool shortBlock = false;
    bool markerSeen = false;
    bool derco = false;
    if (advanceNormally && anyPass) {
      blockStart += kBlockLines;
    } else if (!advanceNormally) {
      advanceNormally = true;
      blockStart = nextBlockStart;
    }
    if (!lines.HasMoreThan(blockStart + kBlockLines - 1) || !firstStart(blockStart)) break;
    if (const ptrdiff_t stray = StrayLinesBefore(reader, blockStart)) {
      if (placement) NoteSkip(blockStart, stray, *placement);
      blockStart += stray;
      if (!lines.HasMoreThan(blockStart + kBlockLines - 1) || !firstStart(blockStart)) break;
    }

    for (int j = 0; j < kScanLines; ++j) {
      if (j == 4) markerSeen = false;
      if (!StartsWith5(reader.GetLine(blockStart, j), "KELV4")) continue;
      if (markerSeen) {
        nextBlockStart = blockStart + j - 4;
        advanceNormally = false;
        shortBlock = true;
        break;
      }
      markerSeen = true;
    }

    if (placement) NotePlacement(reader, blockStart, *placement);
    tApoint point;
    anyPass = true;
    if (!ReadAddress(reader.GetLine(blockStart, 7), point)) {
      point.InitErr();
      points.Push(point);
      continue;
    }
    reader.ReadStandard(blockStart, shortBlock, point, derco);
    point.Layout = derco ? 1 : 0;
    if (derco) reader.ReadDerco(blockStart, point);
    points.Push(point);
  }
}

void ParsePrintoutText(std::string_view text, sTeck<tApoint>& points) {
  PrintoutLines lines(text);
  ParsePrintoutLines(lines, points);
}

void ParsePrintoutFile(const std::string& path, sTeck<tApoint>& points, BlockPlacement* placement) {
  try {
    // A printout has never had a size limit.
    files::PieceReader file(path);
    PrintoutLines lines([&file](char* buffer, size_t count) { return file.Read(buffer, count); },
                        PrintoutLines::kPieceSize);
    ParsePrintoutLines(lines, points, placement);
  } catch (const files::ReadError& error) {
    throw PrintoutError("Не могу прочитать файл распечатки " + path + ": " + error.Reason());
  }
}
