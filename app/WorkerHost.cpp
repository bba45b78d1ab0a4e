#include "app/WorkerHost.h"

#include "app/Synchronize.h"

void onMainThread(const WorkerHost& host, const std::function<void()>& work) {
  if (host.stopRequested()) throw StopRequested();
  synchronize([&] {
    if (host.stopRequested()) throw StopRequested();
    work();
  });
}
