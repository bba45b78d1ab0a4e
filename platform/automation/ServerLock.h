#pragma once
// The lock that the objects of one server share. Recursive, as a member may
// call back into its own server. The standard recursive mutex: bench_lock
// finds it no slower uncontended than a lock of our own, and every call takes
// it uncontended but for the rare moment two threads call at once.
#include <mutex>

namespace automation {

using ServerLock = std::recursive_mutex;

}  // namespace automation
