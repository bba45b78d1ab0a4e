#pragma once
// A one-line progress display on standard error for long runs, redrawn in
// place with a carriage return. Silent when standard error is not a terminal.
#include <chrono>
#include <cstdio>
#include <string>

class Progress {
 public:
  // Enabled when standard error is a terminal.
  Progress();
  explicit Progress(bool enabled) : enabled_(enabled) {}
  ~Progress() { Clear(); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // Starts counting ticks towards about `expected` of them under `label`.
  void Begin(std::string label, long expected);
  // Called very often (once per table cell): counts, and only now and then
  // looks at the clock.
  void Tick() {
    if (enabled_ && (++ticks_ & kCheckMask) == 0) Show();
  }
  // Erases the line, so that other output starts on a clean one.
  void Clear();

 private:
  static constexpr long kCheckMask = 1023;
  void Show();

  bool enabled_;
  std::string label_;
  long expected_ = 0;
  long ticks_ = 0;
  int shownPercent_ = -1;
  size_t shownWidth_ = 0;
  std::chrono::steady_clock::time_point lastShown_{};
};
