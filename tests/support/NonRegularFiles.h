#pragma once
// Files that are not regular, made in a test's own folder: device nodes, a
// FIFO and what its reader received, a pseudo-terminal's reader, a bound
// socket. Nothing under /dev is written: a node made here with /dev/null's
// device number reaches the null device without touching /dev/null.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

namespace non_regular {

// The null device takes every byte; the full one refuses them (ENOSPC).
inline const dev_t kNullDevice = makedev(1, 3);
inline const dev_t kFullDevice = makedev(1, 7);
// A block device number of local or experimental use, with no driver behind
// it: opening the node fails, should a writer ever try.
inline const dev_t kBlockDeviceWithoutDriver = makedev(240, 0);

inline void MakeNode(const std::string& path, mode_t type, dev_t device) {
  if (::mknod(path.c_str(), type | 0600, device) != 0)
    throw std::runtime_error("mknod " + path + ": " + std::strerror(errno));
}

inline void MakeFifo(const std::string& path) {
  if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + path + ": " + std::strerror(errno));
}

inline bool IsKind(const std::string& path, mode_t type) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

// Collects what is written into a descriptor on a thread of its own, so that
// a writer that fills the pipe's or terminal's buffer does not wait forever.
class Drain {
 public:
  Drain() = default;
  ~Drain() { Stop(); }
  Drain(const Drain&) = delete;
  Drain& operator=(const Drain&) = delete;

  // Everything received once the writer has closed (or `count` bytes, when
  // given), waiting up to ten seconds.
  std::string Received(size_t count = std::string::npos) {
    wanted_ = count;
    if (thread_.joinable()) thread_.join();
    return bytes_;
  }

 protected:
  void Start(int fd) {
    fd_ = fd;
    thread_ = std::thread([this] { Run(); });
  }
  void Stop() {
    stopped_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  void Run() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    char piece[65536];
    while (!stopped_ && bytes_.size() < wanted_ && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const ssize_t n = ::read(fd_, piece, sizeof piece);
      if (n > 0) bytes_.append(piece, static_cast<size_t>(n));
      // A FIFO reports a hang-up only once a writer has come and gone.
      if (n == 0 && (p.revents & POLLHUP)) return;
      if (n < 0 && errno != EAGAIN && errno != EINTR) return;
    }
  }

  int fd_ = -1;
  std::atomic<bool> stopped_{false};
  std::atomic<size_t> wanted_{std::string::npos};
  std::string bytes_;
  std::thread thread_;
};

// A FIFO at path with its read end open from the start, so that a writer
// finds a reader, and what was written into it.
class FifoReader : public Drain {
 public:
  explicit FifoReader(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path + " for reading");
    Start(fd);
  }
};

// A pseudo-terminal in raw mode, so that bytes pass unchanged, and what was
// written to it. Its other end is reached at path, a symbolic link to this
// process's descriptor of it: a terminal's end opens only through its own
// file system, never through a node made elsewhere, and /dev is not touched.
class TerminalReader : public Drain {
 public:
  explicit TerminalReader(const std::string& path) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::unlockpt(master) != 0) throw std::runtime_error("no pseudo-terminal");
    Start(master);
    // Held open, so that the terminal does not hang up between writers.
    slave_ = ::ioctl(master, TIOCGPTPEER, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios raw{};
    if (slave_ < 0 || ::tcgetattr(slave_, &raw) != 0) throw std::runtime_error("no terminal's other end");
    ::cfmakeraw(&raw);
    ::tcsetattr(slave_, TCSANOW, &raw);
    if (::symlink(("/proc/self/fd/" + std::to_string(slave_)).c_str(), path.c_str()) != 0)
      throw std::runtime_error("cannot link " + path);
  }
  ~TerminalReader() {
    Stop();
    if (slave_ >= 0) ::close(slave_);
  }

 private:
  int slave_ = -1;
};

// A Unix socket bound at path while the object lives.
class BoundSocket {
 public:
  explicit BoundSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd_ < 0 || path.size() >= sizeof address.sun_path) throw std::runtime_error("cannot bind " + path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      throw std::runtime_error("cannot bind " + path);
  }
  ~BoundSocket() { ::close(fd_); }
  BoundSocket(const BoundSocket&) = delete;
  BoundSocket& operator=(const BoundSocket&) = delete;

 private:
  int fd_;
};

}  // namespace non_regular
