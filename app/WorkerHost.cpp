#include "app/WorkerHost.h"

#include "platform/spreadsheet/view/MainThread.h"

void onMainThread(const WorkerHost& host, const std::function<void()>& work) {
  if (host.stopRequested()) throw StopRequested();
  synchronize([&] {
    if (host.stopRequested()) throw StopRequested();
    work();
  });
}
