#pragma once
// The lock that the objects of one server share. Recursive, as a member may
// call back into its own server; and cheap to take, uncontended or again, as
// every automation call takes it.
#include <atomic>
#include <mutex>
#include <thread>

namespace automation {

class ServerLock {
 public:
  void lock() {
    if (heldHere()) {
      ++depth_;
      return;
    }
    mutex_.lock();
    take();
  }

  bool try_lock() {
    if (heldHere()) {
      ++depth_;
      return true;
    }
    if (!mutex_.try_lock()) return false;
    take();
    return true;
  }

  void unlock() {
    if (--depth_ != 0) return;
    owner_.store(std::thread::id(), std::memory_order_relaxed);
    mutex_.unlock();
  }

 private:
  // Only this thread ever stores its own id, so a relaxed read sees it
  // exactly when this thread holds the lock.
  bool heldHere() const { return owner_.load(std::memory_order_relaxed) == std::this_thread::get_id(); }
  void take() {
    owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    depth_ = 1;
  }

  std::mutex mutex_;
  std::atomic<std::thread::id> owner_{};
  int depth_ = 0;  // changed only by the holder
};

}  // namespace automation
