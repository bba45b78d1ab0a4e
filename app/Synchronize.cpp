/*
 * Hands work to the thread of the application object and carries its exception back to the caller.
 */
#include "app/Synchronize.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <exception>

void synchronize(const std::function<void()>& work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) qFatal("synchronize: no application object, so no main thread to run the work on");
  // A blocking queued call to the caller's own thread would deadlock.
  if (QThread::currentThread() == app->thread()) {
    work();
    return;
  }
  std::exception_ptr failure;
  QMetaObject::invokeMethod(
      app,
      [&] {
        // An exception must not escape into Qt's event loop.
        try {
          work();
        } catch (...) {
          failure = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (failure) std::rethrow_exception(failure);
}
