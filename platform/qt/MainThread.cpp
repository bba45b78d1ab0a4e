#include "platform/qt/MainThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>

namespace {

struct Call {
  std::function<void()> work;
  bool waited = false;  // a synchronised call: its worker waits for `done`
  bool done = false;
  std::exception_ptr failure;
};

// The main thread's end of the hand-over, made with the application object
// and gone with it, after every worker has ended.
class MainThreadCalls : public QObject {
 public:
  explicit MainThreadCalls(QObject* app) : QObject(app) { instance = this; }
  ~MainThreadCalls() override { instance = nullptr; }

  static MainThreadCalls* instance;

  void Enqueue(std::shared_ptr<Call> call) {
    QEvent* wake = nullptr;
    {
      std::lock_guard lock(mutex_);
      calls_.push_back(std::move(call));
      wake = new QEvent(kRunQueued);
    }
    QCoreApplication::postEvent(this, wake);
  }

  // Waits for a synchronised call to have run.
  void Wait(const Call& call) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return call.done; });
  }

 protected:
  bool event(QEvent* event) override {
    // The wake-up was made under the lock: taking it orders its reading after.
    { std::lock_guard lock(mutex_); }
    if (event->type() != kRunQueued) return QObject::event(event);
    RunQueued();
    return true;
  }

 private:
  static inline const QEvent::Type kRunQueued = static_cast<QEvent::Type>(QEvent::registerEventType());

  // One call per wake-up, as each was posted: the event loop may end
  // between two of them.
  void RunQueued() {
    std::shared_ptr<Call> call;
    {
      std::lock_guard lock(mutex_);
      if (calls_.empty()) return;
      call = std::move(calls_.front());
      calls_.pop_front();
    }
    try {
      call->work();
    } catch (...) {
      call->failure = std::current_exception();
    }
    if (!call->waited) return;
    {
      std::lock_guard lock(mutex_);
      call->done = true;
      // Its worker holds it from here: the error goes with the worker alone.
      call.reset();
    }
    done_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable done_;
  std::deque<std::shared_ptr<Call>> calls_;
};

MainThreadCalls* MainThreadCalls::instance = nullptr;

// Made on the main thread as the application object is, before any worker.
void MakeMainThreadCalls() { new MainThreadCalls(QCoreApplication::instance()); }
Q_COREAPP_STARTUP_FUNCTION(MakeMainThreadCalls)

MainThreadCalls& Calls(const char* caller) {
  if (!QCoreApplication::instance() || !MainThreadCalls::instance)
    qFatal("%s: no application object, so no main thread to run the work on", caller);
  return *MainThreadCalls::instance;
}

}  // namespace

namespace mainthread {

void Synchronize(const std::function<void()>& work) {
  MainThreadCalls& calls = Calls("synchronize");
  if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
    work();
    return;
  }
  auto call = std::make_shared<Call>();
  call->work = work;
  call->waited = true;
  calls.Enqueue(call);
  calls.Wait(*call);
  if (call->failure) std::rethrow_exception(call->failure);
}

void Post(std::function<void()> work) {
  auto call = std::make_shared<Call>();
  call->work = std::move(work);
  Calls("post").Enqueue(std::move(call));
}

}  // namespace mainthread
