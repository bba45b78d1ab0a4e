#pragma once
// Runs the built pcmac (or another program) as a user would: an argument
// vector, no shell in between, nothing on standard input, the exit status
// and output captured.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

extern char** environ;

struct ProgramRun {
  int status;  // exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
  bool timedOut = false;  // killed at the time limit
  long maxRssKb = 0;      // the program's peak resident memory
};

// Starts `program` with nothing on standard input and its output in the
// files named. The environment is this process's unless `env` is given
// ("NAME=value" entries). Throws when it cannot be started.
inline pid_t SpawnProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::string& outPath, const std::string& errPath,
                          const std::vector<std::string>* env = nullptr) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  std::vector<std::string> envCopy = env ? *env : std::vector<std::string>();
  std::vector<char*> envPointers;
  for (std::string& e : envCopy) envPointers.push_back(e.data());
  envPointers.push_back(nullptr);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers.data(),
                                 env ? envPointers.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) throw std::runtime_error("cannot run " + program);
  return pid;
}

// Output goes through files in `dir`. With a time limit the program is
// killed when it runs longer.
inline ProgramRun RunProgram(const TempDir& dir, const std::string& program,
                             const std::vector<std::string>& args,
                             const std::vector<std::string>* env = nullptr,
                             std::chrono::seconds timeLimit = std::chrono::seconds::zero()) {
  const std::string outPath = dir.File(".stdout"), errPath = dir.File(".stderr");
  const pid_t pid = SpawnProgram(program, args, outPath, errPath, env);
  int status = 0;
  rusage usage{};
  bool timedOut = false;
  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  for (int options = timeLimit.count() > 0 ? WNOHANG : 0;;) {
    const pid_t done = wait4(pid, &status, options, &usage);
    if (done == pid || (done == -1 && errno != EINTR)) break;
    if (done == 0 && std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      timedOut = true;
      options = 0;
    } else if (done == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(outPath), ReadBytes(errPath), timedOut,
          usage.ru_maxrss};
}

inline ProgramRun RunPcmac(const TempDir& dir, const std::vector<std::string>& args,
                           std::chrono::seconds timeLimit = std::chrono::seconds::zero()) {
  return RunProgram(dir, PCMAC_BINARY, args, nullptr, timeLimit);
}

inline std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// pcmac on a terminal of script(1), which records the screen in `typescript`.
// script takes the command as shell text, hence the quoting.
inline ProgramRun RunPcmacOnTerminal(const TempDir& dir, const std::vector<std::string>& args,
                                     const std::string& typescript) {
  std::string command = ShellQuote(PCMAC_BINARY);
  for (const std::string& a : args) command += " " + ShellQuote(a);
  return RunProgram(dir, "/usr/bin/script", {"-qfec", command, typescript});
}
