// What the call path's own steps cost: the server lock of our own against
// std::recursive_mutex, taken once per call, and the lookup of a member by
// its name that every call makes. Prints nanoseconds per operation, the
// median of several rounds; it checks nothing. What the lookup weighs in a
// conversion, bench/engine_forms.sh counts.
//
//   bench_lock
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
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

constexpr int kRounds = 7;
constexpr int kOps = 2'000'000;

// Median over rounds of the nanoseconds one call of `op` takes.
template <class Op>
double NanosPerOp(Op op) {
  std::array<double, kRounds> rounds{};
  for (double& r : rounds) {
    const auto start = Clock::now();
    for (int i = 0; i < kOps; ++i) op(i);
    r = SecondsSince(start) * 1e9 / kOps;
  }
  std::sort(rounds.begin(), rounds.end());
  return rounds[kRounds / 2];
}

// A call's lock: taken, then taken again by a member calling back into
// its server in one call of eight, as the engine's own objects do.
template <class Lock>
double LockCost() {
  Lock lock;
  return NanosPerOp([&](int i) {
    std::lock_guard outer(lock);
    if ((i & 7) == 0) {
      std::lock_guard inner(lock);
    }
  });
}

// Two threads calling at once, each op a lock and an unlock.
template <class Lock>
double ContendedCost() {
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
  return SecondsSince(start) * 1e9 / (kOps / 2);
}

// The member names the table writer's calls use.
const std::vector<std::string> kNames = {"WorkSheets", "Item", "Cells", "NumberFormat", "Value",
                                         "Range",      "Font", "ColorIndex", "Bold"};

void RowXml(const char* what, double plain, double clever) {
  std::printf("  %-44s %8.2f ns %8.2f ns   %s\n", what, plain, clever,
              clever < plain * 0.9 ? "the clever form gains" : "no gain: plain is kept");
}

}  // namespace

int main() {
  std::printf("bench_lock: median of %d rounds of %d operations\n", kRounds, kOps);
  std::printf("  %-44s %11s %11s\n", "", "plain", "clever");
  RowXml("call lock, uncontended (recursive_mutex | own)", LockCost<std::recursive_mutex>(), LockCost<OwnLock>());
  RowXml("call lock, two threads (recursive_mutex | own)", ContendedCost<std::recursive_mutex>(),
      ContendedCost<OwnLock>());
  const automation::Members members{{0, "WorkSheets"}, {1, "Item"},  {2, "Cells"},      {3, "NumberFormat"},
                                    {4, "Value"},      {5, "Range"}, {6, "Font"},       {7, "ColorIndex"},
                                    {8, "Bold"}};
  volatile int sink = 0;
  const double lookup = NanosPerOp([&](int i) { sink = members.Find(kNames[static_cast<size_t>(i) % kNames.size()]).id; });
  std::printf("  %-44s %8.2f ns   (every call)\n", "member found by name (Members::find)", lookup);
  return 0;
}
