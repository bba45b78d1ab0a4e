#pragma once
// The lines of a printout text, read as the parser asks for them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// The lines of a printout text, found on demand near the ones last asked
// for, so that reading a text costs no memory per line. Every CR LF, lone CR
// or lone LF ends a line; a final break adds no empty line; a NUL ends the
// text.
//
// The text is held whole, or read in pieces: then only the bytes of the lines
// in a window of the last kWindow lines are held, a line before the window
// cannot be asked for again (std::logic_error), and a view lasts until the
// next line is asked for.
class PrintoutLines {
 public:
  // Reads up to count bytes into a buffer: fewer only at the end of the text.
  using Reader = std::function<size_t(char* buffer, size_t count)>;

  // The views point into text, which must outlive them.
  explicit PrintoutLines(std::string_view text);
  PrintoutLines(Reader read, size_t pieceSize);

  // Line i; empty outside the text (before line 0 or after the last line).
  // A line in the window, as nearly every one asked for is, costs no call.
  std::string_view operator[](ptrdiff_t i) {
    if (i < lo_ || i >= hi_) return LineOutsideWindow(i);
    const Line& line = SlotAt(i);
    return {At(line.begin), static_cast<size_t>(line.end - line.begin)};
  }

  // Whether the text has more than count lines.
  bool HasMoreThan(ptrdiff_t count);

  // Enough for a block's 45-line marker scan with room to step back.
  static constexpr ptrdiff_t kWindow = 64;
  static constexpr size_t kPieceSize = 256 * 1024;

 private:
  struct Line {  // offsets in the text
    uint64_t begin;
    uint64_t end;
    uint64_t next;  // where the following line begins
  };

  std::string_view LineOutsideWindow(ptrdiff_t i);
  bool StepForward();
  void StepBack();
  Line& SlotAt(ptrdiff_t i) { return window_[static_cast<size_t>(i) % kWindow]; }
  const char* At(uint64_t offset) const { return held_ + (offset - heldFrom_); }
  uint64_t OffsetOf(const char* p) const { return heldFrom_ + static_cast<uint64_t>(p - held_); }
  // Whether the text reaches offset, reading on (and dropping the bytes before
  // keep) while it is not yet known.
  bool Reaches(uint64_t offset, uint64_t keep);
  void ReadPiece(uint64_t keep);

  const char* held_;       // the bytes held: the text from heldFrom_ to heldTo_
  uint64_t heldFrom_ = 0;
  uint64_t heldTo_ = 0;
  Reader read_;  // empty once the end of the text is held
  size_t pieceSize_ = 0;
  std::vector<char> buffer_;
  Line window_[kWindow];
  ptrdiff_t lo_ = 0;     // the window holds lines lo_..hi_-1
  ptrdiff_t hi_ = 0;
  ptrdiff_t total_ = -1;  // the number of lines, once the end is reached
};

// Reads text from its start as a file is read, piece by piece: for the
// lines of a text in memory that must behave exactly as those of a file.
PrintoutLines::Reader ReaderOf(std::string_view text);
