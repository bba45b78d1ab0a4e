#pragma once
// Runs code that cannot be trusted with hostile input (a C library with
// memory bugs) in a helper process, so its crash or hang is only an error
// here. The helper is this same executable started afresh: forking a
// multithreaded process could leave the child stuck on another thread's lock.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace spreadsheet::io {

// A helper's body: runs in the helper process and writes its output to outFd.
// Throwing ends the helper with a non-zero status.
using HelperMain = void (*)(const std::vector<std::string>& args, int outFd);

// Makes a helper known by name; meant for namespace-scope objects.
struct HelperRegistration {
  HelperRegistration(const char* name, HelperMain main);
};

// Every main calls this first. When the process was started as a helper,
// runs it and ends the process: status 0 when the helper returns, 3 when it
// throws, 2 when the command line is malformed or names no known helper.
// Otherwise returns at once.
void RunHelperIfAsked(int argc, char** argv);

struct ChildOutcome {
  bool clean = false;       // exited normally with status 0
  std::string description;  // how it ended otherwise, for messages
};

// Runs helper `name` with `args` in a new process that is killed after
// `seconds` and, outside sanitizer builds, limited to `memoryBytes` of address
// space; consume(readFd) runs in this process meanwhile. When consume throws,
// the helper is killed and the exception goes on. Throws ReadFailure when no
// helper can be started.
ChildOutcome RunHelper(const std::string& name, const std::vector<std::string>& args,
                       const std::function<void(int)>& consume, unsigned seconds,
                       uint64_t memoryBytes);

}  // namespace spreadsheet::io
