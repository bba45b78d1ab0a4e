#include "app/WorkerHost.h"

#include "platform/qt/MainThread.h"

void onMainThread(const WorkerHost& host, const std::function<void()>& work) {
  if (host.stopRequested()) throw StopRequested();
  mainthread::synchronize([&] {
    if (host.stopRequested()) throw StopRequested();
    work();
  });
}
