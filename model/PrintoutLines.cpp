#include "model/PrintoutLines.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The first CR or LF in [p, end), or end.
const char* FirstBreak(const char* p, const char* const end) {
#if defined(__SSE2__)
  // Sixteen bytes at a time: a printout's line is some thirty bytes long, and
  // one memchr for its LF and another for a CR before it cost more per line.
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; end - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
    if (found != 0) return p + __builtin_ctz(static_cast<unsigned>(found));
  }
#endif
  for (; p != end; ++p)
    if (*p == '\r' || *p == '\n') return p;
  return end;
}

}  // namespace

PrintoutLines::PrintoutLines(std::string_view text) {
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  held_ = text.data();
  heldTo_ = text.size();
}

PrintoutLines::PrintoutLines(Reader read, size_t pieceSize)
    : held_(nullptr), read_(std::move(read)), pieceSize_(std::max<size_t>(pieceSize, 1)) {}

std::string_view PrintoutLines::LineOutsideWindow(ptrdiff_t i) {
  if (i < 0 || !HasMoreThan(i)) return {};
  while (i < lo_) StepBack();
  const Line& line = SlotAt(i);
  return {At(line.begin), static_cast<size_t>(line.end - line.begin)};
}

bool PrintoutLines::HasMoreThan(ptrdiff_t count) {
  if (count < 0) return true;
  while (hi_ <= count)
    if (!StepForward()) return false;
  return true;
}

bool PrintoutLines::Reaches(uint64_t offset, uint64_t keep) {
  while (offset >= heldTo_ && read_) ReadPiece(keep);
  return offset < heldTo_;
}

// Moves the bytes from keep on to the front of the buffer and reads the next
// piece after them.
void PrintoutLines::ReadPiece(uint64_t keep) {
  const auto kept = static_cast<size_t>(heldTo_ - keep);
  if (kept != 0 && keep != heldFrom_) std::memmove(buffer_.data(), At(keep), kept);
  if (buffer_.size() < kept + pieceSize_) buffer_.resize(kept + pieceSize_);
  char* const piece = buffer_.data() + kept;
  const size_t got = read_(piece, pieceSize_);
  const auto* nul = static_cast<const char*>(std::memchr(piece, '\0', got));
  held_ = buffer_.data();
  heldFrom_ = keep;
  heldTo_ = keep + kept + static_cast<size_t>(nul != nullptr ? nul - piece : static_cast<ptrdiff_t>(got));
  if (nul != nullptr || got < pieceSize_) read_ = nullptr;
}

// Finds line hi_, dropping the window's first line when it is full.
bool PrintoutLines::StepForward() {
  if (total_ >= 0 && hi_ >= total_) return false;
  const uint64_t begin = hi_ == 0 ? 0 : SlotAt(hi_ - 1).next;
  const uint64_t keep = hi_ > lo_ ? SlotAt(lo_).begin : begin;
  if (!Reaches(begin, keep)) {
    total_ = hi_;
    return false;
  }
  // Each search goes on where the last stopped, so a text without breaks
  // is searched once.
  uint64_t end = begin;
  for (;;) {
    end = OffsetOf(FirstBreak(At(end), At(heldTo_)));
    if (end < heldTo_ || !Reaches(end, keep)) break;
  }
  uint64_t next = end;
  if (end < heldTo_) next += *At(end) == '\r' && Reaches(end + 1, keep) && *At(end + 1) == '\n' ? 2 : 1;
  if (hi_ - lo_ == kWindow) ++lo_;
  SlotAt(hi_) = {begin, end, next};
  ++hi_;
  return true;
}

// Finds line lo_ - 1 (lo_ > 0) by reading backwards from line lo_, dropping
// the window's last line when it is full. The first byte held always begins
// a line, so only the line before it can be out of reach.
void PrintoutLines::StepBack() {
  const uint64_t next = SlotAt(lo_).begin;
  if (next == heldFrom_) throw std::logic_error("a printout line before the ones held was asked for");
  uint64_t end = next - 1;  // the break: CR, LF, or the LF of a CR LF
  if (*At(end) == '\n' && end != heldFrom_ && *At(end - 1) == '\r') --end;
  uint64_t begin = end;
  while (begin != heldFrom_ && *At(begin - 1) != '\n' && *At(begin - 1) != '\r') --begin;
  if (hi_ - lo_ == kWindow) --hi_;
  --lo_;
  SlotAt(lo_) = {begin, end, next};
}

PrintoutLines::Reader ReaderOf(std::string_view text) {
  return [text, at = size_t{0}](char* buffer, size_t count) mutable {
    const size_t n = std::min(count, text.size() - at);
    std::memcpy(buffer, text.data() + at, n);
    at += n;
    return n;
  };
}

