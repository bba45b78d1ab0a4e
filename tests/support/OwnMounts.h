#pragma once
// A full disk without filling one: a child process gets mounts of its own,
// where a small RAM disk can stand over a folder, seen by nobody else and
// gone with the child.
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace own_mounts {

constexpr int kNoOwnMounts = 3;

// Mounts a RAM disk of `bytes` on folder; only inside RunWithOwnMounts.
inline bool MountSmallDisk(const std::string& folder, size_t bytes) {
  const std::string options = "size=" + std::to_string(bytes);
  return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

// Runs body in a forked child with mounts of its own and gives what it
// returned (or "threw: ...", or how it died); nullopt when the child cannot have its own
// mounts (not root, say). The test programs have one thread when they call
// this, so the child may do anything the parent could.
inline std::optional<std::string> RunWithOwnMounts(const std::function<std::string()>& body) {
  int channel[2];
  if (::pipe(channel) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    ::close(channel[0]);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      ::_exit(kNoOwnMounts);
    std::string result;
    try {
      result = body();
    } catch (const std::exception& e) {
      result = std::string("threw: ") + e.what();
    }
    for (size_t done = 0; done < result.size();) {
      const ssize_t n = ::write(channel[1], result.data() + done, result.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string result;
  char piece[4096];
  for (ssize_t n; (n = ::read(channel[0], piece, sizeof piece)) > 0;) result.append(piece, static_cast<size_t>(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "the child ended by signal " + std::to_string(WTERMSIG(status));
  if (WEXITSTATUS(status) == kNoOwnMounts) return std::nullopt;
  return result;
}

}  // namespace own_mounts
