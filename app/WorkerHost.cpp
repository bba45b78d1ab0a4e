/*
 * Lets work reach the main window only while no stop has been asked for.
 */
#include "app/WorkerHost.h"

#include "platform/qt/MainThread.h"

void OnMainThread(const WorkerHost& host, const std::function<void()>& work) {
  if (host.IsStopRequested()) throw StopRequested();
  mainthread::Synchronize([&] {
    if (host.IsStopRequested()) throw StopRequested();
    work();
  });
}
