#pragma once
// The synchronised call: a worker thread hands a piece of work to the main
// thread and waits for it; an error thrown there is thrown again in the
// worker. On the main thread the work simply runs. An application object
// must exist: without one there is no main thread to run the work on.
#include <functional>

void synchronize(const std::function<void()>& work);
