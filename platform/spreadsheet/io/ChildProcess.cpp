/*
 * Starts this executable again as a helper and carries its output back through a pipe. RunHelper
 * puts the flag, helper name, limits and arguments on the command line, and Spawn places the
 * pipe's write end at kOutFd. In the new process RunHelperIfAsked reads the same words by
 * position, applies the limits and calls the registered function. The parent consumes the pipe
 * first and waits for the process afterwards, so that Describe can turn its wait status into a
 * ChildOutcome.
 */
#include "platform/spreadsheet/io/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/spreadsheet/io/ReadFailure.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PCMAC_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PCMAC_UNDER_SANITIZER 1
#endif
#endif

extern char** environ;

namespace spreadsheet::io {
namespace {

constexpr const char* kHelperFlag = "--pcmac-helper";
constexpr const char* kSelf = "/proc/self/exe";
constexpr int kOutFd = 3;

// Function-local so registrations from any translation unit find it built.
std::map<std::string, HelperMain>& Helpers() {
  static std::map<std::string, HelperMain> registered;
  return registered;
}

// Succeeds only when the whole text is one number that fits T: "60" passes, while "60s", an empty
// text and, for unsigned types, "-1" fail.
template <typename T>
bool Parse(const char* text, T& value) {
  const char* end = text + std::strlen(text);
  const auto [at, error] = std::from_chars(text, end, value);
  return error == std::errc() && at == end;
}

// No exit handlers or leak checks: the helper's state is thrown away whole.
[[noreturn]] void Quit(int status, const char* why = nullptr, const char* what = "") {
  if (why) std::fprintf(stderr, "pcmac helper: %s%s\n", why, what);
  _exit(status);
}

void ApplyLimits(unsigned seconds, uint64_t memoryBytes) {
  // With SIGPIPE ignored, a write after the parent has closed its end returns an error instead of
  // killing the helper.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGALRM, SIG_DFL);
  // The alarm's default action ends the process even when the helper hangs; Describe recognises
  // that signal as the time limit.
  alarm(seconds);
#ifndef PCMAC_UNDER_SANITIZER
  // The sanitizers reserve terabytes of address space, so only plain builds cap it.
  const rlimit memory{memoryBytes, memoryBytes};
  setrlimit(RLIMIT_AS, &memory);
#else
  (void)memoryBytes;
#endif
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// SIGALRM has to be tested before signals in general, or a timeout would be reported as a crash.
// What is left at the end is a non-zero exit, such as 3 for a helper that threw.
ChildOutcome Describe(int status, unsigned seconds) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {true, {}};
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
    return {false, "took longer than " + std::to_string(seconds) + " seconds"};
  if (WIFSIGNALED(status))
    return {false, std::string("crashed (") + strsignal(WTERMSIG(status)) + ")"};
  return {false, "failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")"};
}

[[noreturn]] void CannotStart(const char* step, int error) {
  throw ReadFailure(std::string("cannot start a process: ") + step + ": " + std::strerror(error));
}

// The helper starts with default signal handling and nothing blocked, whatever
// this process's threads have set up; only the pipe's write end goes along.
pid_t Spawn(const std::vector<std::string>& words, int writeFd) {
  // The pointers lead into the strings of words, which must stay unchanged until posix_spawn
  // returns.
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_adddup2(&actions, writeFd, kOutFd);
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 34)
  // Descriptors a library opened without close-on-exec stay here too.
  posix_spawn_file_actions_addclosefrom_np(&actions, kOutFd + 1);
#endif
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, kSelf, &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error rather than setting errno, so cleaning up first does not lose
  // it.
  if (error != 0) CannotStart("posix_spawn", error);
  return pid;
}

}  // namespace

HelperRegistration::HelperRegistration(const char* name, HelperMain main) {
  // Registering a name a second time replaces the earlier function.
  Helpers()[name] = main;
}

void RunHelperIfAsked(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], kHelperFlag) != 0) return;
  unsigned seconds = 0;
  uint64_t memoryBytes = 0;
  // The count is tested first, since argv[2] to argv[4] exist only from five words on; the
  // helper's own arguments start at argv[5] and may be none.
  if (argc < 5 || !Parse(argv[3], seconds) || !Parse(argv[4], memoryBytes))
    Quit(2, "malformed command line");
  ApplyLimits(seconds, memoryBytes);
  const auto found = Helpers().find(argv[2]);
  if (found == Helpers().end()) Quit(2, "unknown helper ", argv[2]);
  // An exception leaving this function would abort the process and look like a crash to the
  // parent; caught here, it becomes exit status 3.
  try {
    found->second(std::vector<std::string>(argv + 5, argv + argc), kOutFd);
  } catch (...) {
    Quit(3);
  }
  Quit(0);
}

ChildOutcome RunHelper(const std::string& name, const std::vector<std::string>& args,
                       const std::function<void(int)>& consume, unsigned seconds,
                       uint64_t memoryBytes) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) CannotStart("pipe", errno);
  if (fds[1] == kOutFd) {
    // dup2 onto itself would leave close-on-exec set on some systems.
    const int moved = fcntl(fds[1], F_DUPFD_CLOEXEC, kOutFd + 1);
    // Saved at once, because close may overwrite errno.
    const int error = errno;
    close(fds[1]);
    if (moved < 0) {
      close(fds[0]);
      CannotStart("fcntl", error);
    }
    fds[1] = moved;
  }
  std::vector<std::string> words = {kSelf, kHelperFlag, name, std::to_string(seconds),
                                    std::to_string(memoryBytes)};
  words.insert(words.end(), args.begin(), args.end());
  pid_t pid = 0;
  try {
    pid = Spawn(words, fds[1]);
  } catch (...) {
    close(fds[0]);
    close(fds[1]);
    throw;
  }
  // While this process held a write end too, the pipe would never report its end, and a consume
  // that reads until then would hang.
  close(fds[1]);
  try {
    consume(fds[0]);
  } catch (...) {
    // Killed before the wait, which could otherwise last until the helper finishes or its alarm
    // goes off.
    kill(pid, SIGKILL);
    close(fds[0]);
    WaitFor(pid);
    throw;
  }
  // Closed before the wait: if consume stopped early, a helper blocked on a full pipe now gets a
  // write error instead of sitting there until its alarm.
  close(fds[0]);
  return Describe(WaitFor(pid), seconds);
}

}  // namespace spreadsheet::io
