#include "platform/spreadsheet/io/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/spreadsheet/io/ReadFailure.h"

#if defined(__SANITIZE_ADDRESS__)
#define PCMAC_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PCMAC_UNDER_ASAN 1
#endif
#endif

namespace spreadsheet::io {
namespace {

[[noreturn]] void runChild(const std::function<void(int)>& work, int fd, unsigned seconds,
                           uint64_t memoryBytes) {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGALRM, SIG_DFL);
  alarm(seconds);
#ifndef PCMAC_UNDER_ASAN
  // The sanitizer reserves terabytes of address space, so only plain builds cap it.
  const rlimit memory{memoryBytes, memoryBytes};
  setrlimit(RLIMIT_AS, &memory);
#else
  (void)memoryBytes;
#endif
  try {
    work(fd);
  } catch (...) {
    _exit(3);
  }
  // No exit handlers: they belong to the parent.
  _exit(0);
}

int waitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

ChildOutcome describe(int status, unsigned seconds) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {true, {}};
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
    return {false, "took longer than " + std::to_string(seconds) + " seconds"};
  if (WIFSIGNALED(status))
    return {false, std::string("crashed (") + strsignal(WTERMSIG(status)) + ")"};
  return {false, "failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")"};
}

}  // namespace

ChildOutcome runInChild(const std::function<void(int)>& work,
                        const std::function<void(int)>& consume, unsigned seconds,
                        uint64_t memoryBytes) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0)
    throw ReadFailure(std::string("cannot create a pipe: ") + std::strerror(errno));
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    throw ReadFailure(std::string("cannot start a process: ") + std::strerror(errno));
  }
  if (pid == 0) {
    close(fds[0]);
    runChild(work, fds[1], seconds, memoryBytes);
  }
  close(fds[1]);
  try {
    consume(fds[0]);
  } catch (...) {
    kill(pid, SIGKILL);
    close(fds[0]);
    waitFor(pid);
    throw;
  }
  close(fds[0]);
  return describe(waitFor(pid), seconds);
}

}  // namespace spreadsheet::io
