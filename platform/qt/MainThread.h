#pragma once
// The synchronised call: a worker thread hands a piece of work to the main
// thread and waits for it; an error thrown there is thrown again in the
// worker. On the main thread the work simply runs. `post` hands work to the
// main thread without waiting. An application object must exist: without
// one there is no main thread to run the work on.
//
// The hand-over is a queue of our own under a standard mutex; Qt's event
// queue only wakes the main thread and carries nothing it reads. So a
// thread checker sees how the worker's data reaches the main thread and
// back, which Qt's uninstrumented queue would hide.
#include <functional>

namespace mainthread {

void Synchronize(const std::function<void()>& work);
void Post(std::function<void()> work);

}  // namespace mainthread
