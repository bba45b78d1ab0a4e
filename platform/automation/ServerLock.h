#pragma once
// The lock that the objects of one server share. Recursive, as a member may
// call back into its own server; and cheap to take, uncontended or again, as
// every automation call takes it: an atomic exchange, with the kernel's wait
// only while another thread holds it.
#include <atomic>
#include <thread>

namespace automation {

class ServerLock {
 public:
  void lock() {
    if (heldHere()) {
      ++depth_;
      return;
    }
    // 0 free, 1 held, 2 held with a thread waiting (or about to).
    if (state_.exchange(1, std::memory_order_acquire) != 0)
      while (state_.exchange(2, std::memory_order_acquire) != 0) state_.wait(2, std::memory_order_relaxed);
    take();
  }

  bool try_lock() {
    if (heldHere()) {
      ++depth_;
      return true;
    }
    int free = 0;
    if (!state_.compare_exchange_strong(free, 1, std::memory_order_acquire, std::memory_order_relaxed)) return false;
    take();
    return true;
  }

  void unlock() {
    if (--depth_ != 0) return;
    owner_.store(std::thread::id(), std::memory_order_relaxed);
    if (state_.exchange(0, std::memory_order_release) == 2) state_.notify_one();
  }

 private:
  // Only this thread ever stores its own id, so a relaxed read sees it
  // exactly when this thread holds the lock.
  bool heldHere() const { return owner_.load(std::memory_order_relaxed) == std::this_thread::get_id(); }
  void take() {
    owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    depth_ = 1;
  }

  std::atomic<int> state_{0};
  std::atomic<std::thread::id> owner_{};
  int depth_ = 0;  // changed only by the holder
};

}  // namespace automation
