#pragma once
// Runs code that cannot be trusted with hostile input (a C library with
// memory bugs) in a forked child, so its crash or hang is only an error here.
#include <cstdint>
#include <functional>
#include <string>

namespace spreadsheet::io {

struct ChildOutcome {
  bool clean = false;       // exited normally with status 0
  std::string description;  // how it ended otherwise, for messages
};

// Runs work(writeFd) in a child process that is killed after `seconds` and,
// outside sanitizer builds, limited to `memoryBytes` of address space;
// consume(readFd) runs in this process meanwhile. When consume throws, the
// child is killed and the exception goes on. Throws ReadFailure when no
// child can be started.
ChildOutcome runInChild(const std::function<void(int)>& work,
                        const std::function<void(int)>& consume, unsigned seconds,
                        uint64_t memoryBytes);

}  // namespace spreadsheet::io
