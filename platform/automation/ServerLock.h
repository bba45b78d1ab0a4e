#pragma once
// The lock that the objects of one server share. Recursive, as a member may
// call back into its own server.
#include <mutex>

namespace automation {

using ServerLock = std::recursive_mutex;

}  // namespace automation
