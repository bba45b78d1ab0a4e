#pragma once
// A thread of the conversion whose end is published: whoever has seen it
// finish and then calls Join() sees everything it wrote. QThread orders
// that through Qt's own locks, which Debian builds without instrumentation,
// so a thread checker cannot see it; a flag stored last and loaded first
// says the same in a way every checker understands. Its classes declare no
// signals of their own: QThread reads a class's meta-object as it finishes,
// past the last point the flag can order.
#include <QThread>
#include <atomic>

class WorkerThread : public QThread {
 public:
  // Waits for the thread to end, then takes what it left.
  void Join() {
    wait();
    (void)ended_.load(std::memory_order_acquire);
  }

 protected:
  virtual void Work() = 0;

 private:
  void run() final {
    Work();
    ended_.store(true, std::memory_order_release);
  }

  std::atomic<bool> ended_{false};
};
