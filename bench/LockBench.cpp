// What the clever forms of the call path are worth now that a call site
// resolves its member's name once: the server lock of our own against
// std::recursive_mutex, taken once per call; the letter case of a name folded
// eight letters at a time against one letter at a time, which only a site's
// first call still pays; and the check every later call of a site makes of
// its name, a word at a time against a letter at a time. Prints nanoseconds per operation,
// the median of several rounds; it checks nothing.
//
//   bench_lock
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "platform/automation/Members.h"

namespace {

using namespace bench;

// The lock the automation objects shared before: recursive, an atomic
// exchange to take it, the kernel's wait only while another thread holds it.
class OwnLock {
 public:
  void lock() {
    if (owner_.load(std::memory_order_relaxed) == std::this_thread::get_id()) {
      ++depth_;
      return;
    }
    if (state_.exchange(1, std::memory_order_acquire) != 0)
      while (state_.exchange(2, std::memory_order_acquire) != 0) state_.wait(2, std::memory_order_relaxed);
    owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    depth_ = 1;
  }
  void unlock() {
    if (--depth_ != 0) return;
    owner_.store(std::thread::id(), std::memory_order_relaxed);
    if (state_.exchange(0, std::memory_order_release) == 2) state_.notify_one();
  }

 private:
  std::atomic<int> state_{0};
  std::atomic<std::thread::id> owner_{};
  int depth_ = 0;
};

// The folding the per-call lookup used before: eight letters at a time.
std::string_view foldEight(std::string_view name, char (&buffer)[64]) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  for (size_t i = 0; i < name.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, name.data() + i, std::min<size_t>(8, name.size() - i));
    const uint64_t low = word & (0x7f * kOnes);
    const uint64_t aboveZ = low + (0x80 - 'Z' - 1) * kOnes;
    const uint64_t atLeastA = low + (0x80 - 'A') * kOnes;
    const uint64_t upper = (atLeastA ^ aboveZ) & ~word & (0x80 * kOnes);
    word |= upper >> 2;
    std::memcpy(buffer + i, &word, 8);
  }
  return {buffer, name.size()};
}

// One letter at a time into the same stack buffer, as plain code writes it.
std::string_view foldPlain(std::string_view name, char (&buffer)[64]) {
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    buffer[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return {buffer, name.size()};
}

constexpr int kRounds = 7;
constexpr int kOps = 2'000'000;

// Median over rounds of the nanoseconds one call of `op` takes.
template <class Op>
double nanosPerOp(Op op) {
  std::array<double, kRounds> rounds{};
  for (double& r : rounds) {
    const auto start = Clock::now();
    for (int i = 0; i < kOps; ++i) op(i);
    r = secondsSince(start) * 1e9 / kOps;
  }
  std::sort(rounds.begin(), rounds.end());
  return rounds[kRounds / 2];
}

// A call's lock: taken, then taken again by a member calling back into
// its server in one call of eight, as the engine's own objects do.
template <class Lock>
double lockCost() {
  Lock lock;
  return nanosPerOp([&](int i) {
    std::lock_guard outer(lock);
    if ((i & 7) == 0) {
      std::lock_guard inner(lock);
    }
  });
}

// Two threads calling at once, each op a lock and an unlock.
template <class Lock>
double contendedCost() {
  Lock lock;
  std::atomic<bool> go{false};
  long shared = 0;
  std::thread other([&] {
    while (!go.load()) {}
    for (int i = 0; i < kOps / 4; ++i) {
      std::lock_guard guard(lock);
      ++shared;
    }
  });
  const auto start = Clock::now();
  go = true;
  for (int i = 0; i < kOps / 4; ++i) {
    std::lock_guard guard(lock);
    ++shared;
  }
  other.join();
  return secondsSince(start) * 1e9 / (kOps / 2);
}

// The member names the table writer's calls use.
const std::vector<std::string> kNames = {"WorkSheets", "Item", "Cells", "NumberFormat", "Value",
                                         "Range",      "Font", "ColorIndex", "Bold"};

const std::vector<std::string> kLower = {"worksheets", "item", "cells", "numberformat", "value",
                                         "range",      "font", "colorindex", "bold"};

bool spelledPlainly(std::string_view name, std::string_view lower) {
  if (name.size() != lower.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i]) return false;
  }
  return true;
}

template <class Fold>
double foldCost(Fold fold) {
  char buffer[64];
  volatile char sink = 0;
  return nanosPerOp([&](int i) {
    const std::string& name = kNames[static_cast<size_t>(i) % kNames.size()];
    sink = fold(name, buffer)[0];
  });
}

void row(const char* what, double plain, double clever) {
  std::printf("  %-44s %8.2f ns %8.2f ns   %s\n", what, plain, clever,
              clever < plain * 0.9 ? "the clever form gains" : "no gain: plain is kept");
}

}  // namespace

int main() {
  std::printf("bench_lock: median of %d rounds of %d operations\n", kRounds, kOps);
  std::printf("  %-44s %11s %11s\n", "", "plain", "clever");
  row("call lock, uncontended (recursive_mutex | own)", lockCost<std::recursive_mutex>(), lockCost<OwnLock>());
  row("call lock, two threads (recursive_mutex | own)", contendedCost<std::recursive_mutex>(),
      contendedCost<OwnLock>());
  row("name folded (one letter | eight letters)", foldCost(foldPlain), foldCost(foldEight));
  // What a site's first call pays for its name, folding included; later
  // calls of the site pay none of it.
  const automation::Members members{{0, "WorkSheets"}, {1, "Item"},  {2, "Cells"},      {3, "NumberFormat"},
                                    {4, "Value"},      {5, "Range"}, {6, "Font"},       {7, "ColorIndex"},
                                    {8, "Bold"}};
  volatile int sink = 0;
  // A site's later calls: the name held against the one its site remembered.
  const double clever = nanosPerOp([&](int i) { sink = members.resolve(kNames[static_cast<size_t>(i) % kNames.size()]).id; });
  const double plain = nanosPerOp([&](int i) {
    const std::string& name = kNames[static_cast<size_t>(i) % kNames.size()];
    sink = spelledPlainly(name, kLower[static_cast<size_t>(i) % kNames.size()]) ? i : 0;
  });
  row("site's name checked (one letter | words)", plain, clever);
  const double lookup = nanosPerOp([&](int i) { sink = members.find(kNames[static_cast<size_t>(i) % kNames.size()]).id; });
  std::printf("  %-44s %8.2f ns   (a site's first call only)\n", "name resolved to its id (Members::find)", lookup);
  return 0;
}
