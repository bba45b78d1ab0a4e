#include "model/PrintoutParser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "model/IntText.h"

namespace {

constexpr int kBlockLines = 41;
// The marker scan looks this many lines from a block's start.
constexpr int kScanLines = 45;

// Every CR LF, lone CR or lone LF ends a line; a final break adds no empty
// line; a NUL ends the text.
std::vector<std::string_view> splitLines(std::string_view text) {
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
    text = text.substr(0, nul);
  std::vector<std::string_view> lines;
  lines.reserve(text.size() / 32 + 1);
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* start = begin;
  for (const char* p = begin; p != end; ++p) {
    if (*p != '\n' && *p != '\r') continue;
    lines.emplace_back(start, static_cast<size_t>(p - start));
    if (*p == '\r' && p + 1 != end && p[1] == '\n') ++p;
    start = p + 1;
  }
  if (start != end) lines.emplace_back(start, static_cast<size_t>(end - start));
  return lines;
}

bool startsWith5(std::string_view line, std::string_view word) {
  return line.size() >= 5 && line.compare(0, 5, word) == 0;
}

// The 4 characters from a 1-based column, cut short where the line ends.
std::string_view field(std::string_view line, int column) {
  const size_t from = static_cast<size_t>(column - 1);
  if (from >= line.size()) return {};
  return line.substr(from, 4);
}

// One row: all its fields from one line, or all -1 when any fails.
template <size_t N>
bool readRow(std::string_view line, const int (&columns)[N], int32_t* const (&out)[N]) {
  int32_t values[N];
  for (size_t k = 0; k < N; ++k) {
    if (!TryStrToInt(field(line, columns[k]), values[k])) {
      for (int32_t* target : out) *target = -1;
      return false;
    }
  }
  for (size_t k = 0; k < N; ++k) *out[k] = values[k];
  return true;
}

// Copy(s, from, count) with 1-based from, as the address is cut.
std::string_view copyPart(std::string_view s, ptrdiff_t from, ptrdiff_t count) {
  if (count <= 0 || from < 1 || static_cast<size_t>(from) > s.size()) return {};
  return s.substr(static_cast<size_t>(from - 1), static_cast<size_t>(count));
}

// 1-based position of the first c, 0 when absent.
ptrdiff_t pos(std::string_view s, char c) {
  const size_t at = s.find(c);
  return at == std::string_view::npos ? 0 : static_cast<ptrdiff_t>(at) + 1;
}

// "<DISPPCMAC:LTG=12-3,PDCLNK=45;"
bool readAddress(std::string_view line, tApoint& point) {
  const ptrdiff_t equals = pos(line, '='), dash = pos(line, '-'), comma = pos(line, ','),
                  semicolon = pos(line, ';');
  const std::string_view ltg1 = dash == 0 ? std::string_view{} : copyPart(line, equals + 1, dash - equals - 1);
  const std::string_view ltg2 = comma == 0 ? std::string_view{} : copyPart(line, dash + 1, comma - dash - 1);
  // The seven characters skipped after the comma are "PDCLNK=".
  const std::string_view pdcLink =
      semicolon == 0 ? std::string_view{} : copyPart(line, comma + 8, semicolon - comma - 8);
  return TryStrToInt(ltg1, point.Ltg1) && TryStrToInt(ltg2, point.Ltg2) &&
         TryStrToInt(pdcLink, point.PdcLink);
}

class BlockReader {
 public:
  explicit BlockReader(const std::vector<std::string_view>& lines) : lines_(lines) {}

  // A line outside the text reads as empty: the marker scan and the fixed
  // offsets of a block near the end may reach past it.
  std::string_view line(ptrdiff_t start, int offset) const {
    const ptrdiff_t at = start + offset;
    if (at < 0 || at >= static_cast<ptrdiff_t>(lines_.size())) return {};
    return lines_[static_cast<size_t>(at)];
  }

  void readStandard(ptrdiff_t s, bool shortBlock, tApoint& p, bool& derco) const {
    constexpr int wide[] = {19, 30, 43, 53};
    constexpr int narrow[] = {20, 29, 38, 47};
    constexpr int pair[] = {20, 29};
    readRow(line(s, 13), wide, {&p.Ain[0], &p.Ain[1], &p.Ain[2], &p.Ain[3]});
    readRow(line(s, 14), wide, {&p.Syn[0], &p.Syn[1], &p.Syn[2], &p.Syn[3]});
    readRow(line(s, 15), wide, {&p.Ssyn[0], &p.Ssyn[1], &p.Ssyn[2], &p.Ssyn[3]});
    readRow(line(s, 16), wide, {&p.DBit[0], &p.DBit[1], &p.DBit[2], &p.DBit[3]});
    readRow(line(s, 17), wide, {&p.SdBit[0], &p.SdBit[1], &p.SdBit[2], &p.SdBit[3]});
    readRow(line(s, 18), wide, {&p.SnBit[0], &p.SnBit[1], &p.SnBit[2], &p.SnBit[3]});
    readRow(line(s, 19), wide, {&p.IncLoss[0], &p.IncLoss[1], &p.IncLoss[2], &p.IncLoss[3]});
    if (!readRow(line(s, 20), wide, {&p.AisMult[0], &p.AisMult[1], &p.AisMult[2], &p.AisMult[3]}))
      derco = startsWith5(line(s, 22), "DERCO");
    readRow(line(s, 24), narrow, {&p.Erco[0], &p.Erco[1], &p.Erco[2], &p.Erco[3]});
    readRow(line(s, 29), pair, {&p.Hdb35Seconds, &p.Hdb35Minutes});
    readRow(line(s, 30), pair, {&p.Hdb33Seconds, &p.Hdb33Minutes});
    readRow(line(s, 34), pair, {&p.CapctlBlocking, &p.CapctlRelease});
    // The slip line of a short block belongs to the next block.
    if (shortBlock)
      p.Slip = -1;
    else
      readRow(line(s, 38), {29}, {&p.Slip});
  }

  void readDerco(ptrdiff_t s, tApoint& p) const {
    constexpr int wide[] = {19, 30, 43, 53};
    constexpr int narrow[] = {20, 29, 38, 47};
    constexpr int pair[] = {20, 29};
    for (int32_t& v : p.SdBit) v = -1;
    readRow(line(s, 17), wide, {&p.IncLoss[0], &p.IncLoss[1], &p.IncLoss[2], &p.IncLoss[3]});
    readRow(line(s, 22), narrow, {&p.AisMult[0], &p.AisMult[1], &p.AisMult[2], &p.AisMult[3]});
    readRow(line(s, 21), narrow, {&p.Erco[0], &p.Erco[1], &p.Erco[2], &p.Erco[3]});
    readRow(line(s, 26), pair, {&p.Hdb35Seconds, &p.Hdb35Minutes});
    readRow(line(s, 27), pair, {&p.Hdb33Seconds, &p.Hdb33Minutes});
    readRow(line(s, 31), pair, {&p.CapctlBlocking, &p.CapctlRelease});
    readRow(line(s, 35), {29}, {&p.Slip});
  }

 private:
  const std::vector<std::string_view>& lines_;
};

}  // namespace

void ParsePrintoutText(std::string_view text, sTeck<tApoint>& points) {
  const std::vector<std::string_view> lines = splitLines(text);
  const BlockReader reader(lines);
  const ptrdiff_t lineCount = static_cast<ptrdiff_t>(lines.size());

  // Two markers among a block's first four lines restart the next block up
  // to three lines before it (never before line -3); such restarts can come
  // back to a start already read and would loop for ever, so the parse stops
  // at the first start read twice.
  constexpr ptrdiff_t kLowestStart = -3;
  std::vector<bool> started(static_cast<size_t>(lineCount - kLowestStart));

  ptrdiff_t blockStart = 0;
  ptrdiff_t nextBlockStart = 0;
  bool anyPass = false;
  bool advanceNormally = true;
  while (lineCount > blockStart + kBlockLines) {
    bool shortBlock = false;
    bool markerSeen = false;
    bool derco = false;
    if (advanceNormally && anyPass) {
      blockStart += kBlockLines;
    } else if (!advanceNormally) {
      advanceNormally = true;
      blockStart = nextBlockStart;
    }
    if (lineCount < blockStart + kBlockLines) break;
    auto seen = started[static_cast<size_t>(blockStart - kLowestStart)];
    if (seen) break;
    seen = true;

    for (int j = 0; j < kScanLines; ++j) {
      if (j == 4) markerSeen = false;
      if (!startsWith5(reader.line(blockStart, j), "KELV4")) continue;
      if (markerSeen) {
        nextBlockStart = blockStart + j - 4;
        advanceNormally = false;
        shortBlock = true;
        break;
      }
      markerSeen = true;
    }

    tApoint point;
    anyPass = true;
    if (!readAddress(reader.line(blockStart, 7), point)) {
      point.InitErr();
      points.Push(point);
      continue;
    }
    reader.readStandard(blockStart, shortBlock, point, derco);
    point.Layout = derco ? 1 : 0;
    if (derco) reader.readDerco(blockStart, point);
    points.Push(point);
  }
}

std::string ReadPrintoutFile(const std::string& path) {
  auto fail = [&path](int error) {
    return PrintoutError("Не могу прочитать файл распечатки " + path + ": " +
                         std::error_code(error, std::generic_category()).message());
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw fail(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    throw fail(error);
  }
  // Opening a directory succeeds; reading it would not.
  if (S_ISDIR(info.st_mode)) {
    ::close(fd);
    throw fail(EISDIR);
  }
  std::string bytes;
  if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      throw fail(error);
    }
    bytes.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return bytes;
}
