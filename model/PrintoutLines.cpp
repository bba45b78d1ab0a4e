#include "model/PrintoutLines.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

PrintoutLines::PrintoutLines(std::string_view text) {
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  held_ = text.data();
  heldTo_ = text.size();
}

PrintoutLines::PrintoutLines(Reader read, size_t pieceSize)
    : held_(nullptr), read_(std::move(read)), pieceSize_(std::max<size_t>(pieceSize, 1)) {}

std::string_view PrintoutLines::lineOutsideWindow(ptrdiff_t i) {
  if (i < 0 || !hasMoreThan(i)) return {};
  while (i < lo_) stepBack();
  const Line& line = slot(i);
  return {at(line.begin), static_cast<size_t>(line.end - line.begin)};
}

bool PrintoutLines::hasMoreThan(ptrdiff_t count) {
  if (count < 0) return true;
  while (hi_ <= count)
    if (!stepForward()) return false;
  return true;
}

uint64_t PrintoutLines::nextLf(uint64_t from) {
  if (from < lfFrom_ || from > lfScanned_)
    lfFrom_ = lfScanned_ = from;
  else if (lfScanned_ < heldTo_ && *at(lfScanned_) == '\n')
    return lfScanned_;
  const size_t unsearched = static_cast<size_t>(heldTo_ - lfScanned_);
  const auto* lf = static_cast<const char*>(std::memchr(at(lfScanned_), '\n', unsearched));
  lfScanned_ = lf != nullptr ? offsetOf(lf) : heldTo_;
  return lfScanned_;
}

bool PrintoutLines::reaches(uint64_t offset, uint64_t keep) {
  while (offset >= heldTo_ && read_) readPiece(keep);
  return offset < heldTo_;
}

// Moves the bytes from keep on to the front of the buffer and reads the next
// piece after them.
void PrintoutLines::readPiece(uint64_t keep) {
  const auto kept = static_cast<size_t>(heldTo_ - keep);
  if (kept != 0 && keep != heldFrom_) std::memmove(buffer_.data(), at(keep), kept);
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
bool PrintoutLines::stepForward() {
  if (total_ >= 0 && hi_ >= total_) return false;
  const uint64_t begin = hi_ == 0 ? 0 : slot(hi_ - 1).next;
  const uint64_t keep = hi_ > lo_ ? slot(lo_).begin : begin;
  if (!reaches(begin, keep)) {
    total_ = hi_;
    return false;
  }
  // A printout's lines end in CR LF or LF: looking for the LF first finds
  // most ends at memchr's speed, and only the line before it is searched for
  // a CR.
  uint64_t end = begin;
  for (;;) {
    const uint64_t lf = nextLf(end);
    const auto* cr = static_cast<const char*>(std::memchr(at(end), '\r', static_cast<size_t>(lf - end)));
    end = cr != nullptr ? offsetOf(cr) : lf;
    if (end < heldTo_ || !reaches(end, keep)) break;
  }
  uint64_t next = end;
  if (end < heldTo_) next += *at(end) == '\r' && reaches(end + 1, keep) && *at(end + 1) == '\n' ? 2 : 1;
  if (hi_ - lo_ == kWindow) ++lo_;
  slot(hi_) = {begin, end, next};
  ++hi_;
  return true;
}

// Finds line lo_ - 1 (lo_ > 0) by reading backwards from line lo_, dropping
// the window's last line when it is full. The first byte held always begins
// a line, so only the line before it can be out of reach.
void PrintoutLines::stepBack() {
  const uint64_t next = slot(lo_).begin;
  if (next == heldFrom_) throw std::logic_error("a printout line before the ones held was asked for");
  uint64_t end = next - 1;  // the break: CR, LF, or the LF of a CR LF
  if (*at(end) == '\n' && end != heldFrom_ && *at(end - 1) == '\r') --end;
  uint64_t begin = end;
  while (begin != heldFrom_ && *at(begin - 1) != '\n' && *at(begin - 1) != '\r') --begin;
  if (hi_ - lo_ == kWindow) --hi_;
  --lo_;
  slot(lo_) = {begin, end, next};
}

PrintoutLines::Reader ReaderOf(std::string_view text) {
  return [text, at = size_t{0}](char* buffer, size_t count) mutable {
    const size_t n = std::min(count, text.size() - at);
    std::memcpy(buffer, text.data() + at, n);
    at += n;
    return n;
  };
}

