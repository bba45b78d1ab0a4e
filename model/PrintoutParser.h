#pragma once
// Reads the exchange's printout of PCM link alarm counters: one record per
// 41-line block.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/Records.h"
#include "model/sTeck.h"

class PrintoutError : public std::runtime_error {
 public:
  explicit PrintoutError(const std::string& message) : std::runtime_error(message) {}
};

// The lines of a printout text, found on demand near the ones last asked
// for, so that reading a text costs no memory per line. Every CR LF, lone CR
// or lone LF ends a line; a final break adds no empty line; a NUL ends the
// text. The views point into the text, which must outlive them.
class PrintoutLines {
 public:
  explicit PrintoutLines(std::string_view text);

  // Line i; empty outside the text (before line 0 or after the last line).
  std::string_view operator[](ptrdiff_t i);

  // Whether the text has more than count lines.
  bool hasMoreThan(ptrdiff_t count);

 private:
  struct Line {
    const char* begin;
    const char* end;
    const char* next;  // where the following line begins
  };
  // Enough for a block's 45-line marker scan with room to step back.
  static constexpr ptrdiff_t kWindow = 64;

  bool stepForward();
  void stepBack();
  Line& slot(ptrdiff_t i) { return window_[static_cast<size_t>(i) % kWindow]; }

  const char* textBegin_;
  const char* textEnd_;
  Line window_[kWindow];
  ptrdiff_t lo_ = 0;     // the window holds lines lo_..hi_-1
  ptrdiff_t hi_ = 0;
  ptrdiff_t total_ = -1;  // the number of lines, once the end is reached
};

// Appends one record per block of text to points; a block whose address
// cannot be read still gives a record, marked by InitErr.
void ParsePrintoutText(std::string_view text, sTeck<tApoint>& points);

// The file's bytes, unchanged; throws PrintoutError naming the file when it
// cannot be read.
std::string ReadPrintoutFile(const std::string& path);
