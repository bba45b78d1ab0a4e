#include "cli/Progress.h"

#include <unistd.h>

#include <algorithm>

namespace {

// Terminal columns of a UTF-8 text: its characters, not its bytes.
size_t Columns(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

Progress::Progress() : enabled_(::isatty(STDERR_FILENO) == 1) {}

void Progress::Begin(std::string label, long expected) {
  label_ = std::move(label);
  expected_ = expected;
  ticks_ = 0;
  shownPercent_ = -1;
}

void Progress::Show() {
  const auto now = std::chrono::steady_clock::now();
  if (now - lastShown_ < std::chrono::milliseconds(100)) return;
  // The estimate may fall short; never claim to be done before the end.
  const int percent = expected_ > 0 ? static_cast<int>(std::min(99L, ticks_ * 100 / expected_)) : 0;
  if (percent == shownPercent_) return;
  lastShown_ = now;
  shownPercent_ = percent;
  const std::string line = label_ + ": " + std::to_string(percent) + "%";
  std::fprintf(stderr, "\r%s", line.c_str());
  // Over a longer line shown before.
  const size_t width = Columns(line);
  for (size_t n = width; n < shownWidth_; ++n) std::fputc(' ', stderr);
  shownWidth_ = std::max(shownWidth_, width);
  std::fflush(stderr);
}

void Progress::Clear() {
  if (!enabled_ || shownWidth_ == 0) return;
  std::fprintf(stderr, "\r%*s\r", static_cast<int>(shownWidth_), "");
  std::fflush(stderr);
  shownWidth_ = 0;
  shownPercent_ = -1;
}
