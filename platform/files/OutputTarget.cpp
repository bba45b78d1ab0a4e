#include "platform/files/OutputTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files/FileError.h"

namespace files {
namespace {

bool IsWrittenInto(mode_t mode) { return S_ISCHR(mode) || S_ISFIFO(mode); }

// Renaming over a symbolic link would cut it: replace the file it points to.
std::string LinkFollowed(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string resolved(real);
  std::free(real);
  return resolved;
}

[[noreturn]] void Refuse(const std::string& path, mode_t mode) {
  if (S_ISDIR(mode)) throw FileError(path, EISDIR);
  if (S_ISSOCK(mode)) throw FileError(path, ENXIO, "it is a socket, which takes no file");
  // A disk or a partition: writing a file over it would destroy what it holds.
  throw FileError(path, EPERM, "it is a block device, which is not written over with a file");
}

[[noreturn]] void FailToOpen(const std::string& path, int errorNumber) {
  struct stat st{};
  // For a FIFO opened without waiting, ENXIO means that no process has it open for reading.
  if (errorNumber == ENXIO && ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode))
    throw FileError(path, ENXIO, kNobodyReadsReason);
  throw FileError(path, errorNumber);
}

}  // namespace

OutputTarget ClassifyOutput(const std::string& path) {
  if (path == kStandardOutput) return {OutputKind::StandardOutput, path};
  if (path.empty()) throw FileError(path, ENOENT);
  if (path.back() == '/') throw FileError(path, EISDIR);
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return {OutputKind::Replaced, path};
  if (S_ISREG(st.st_mode)) return {OutputKind::Replaced, LinkFollowed(path)};
  if (IsWrittenInto(st.st_mode)) return {OutputKind::WrittenInto, path};
  Refuse(path, st.st_mode);
}

UniqueFd OpenToWriteInto(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) FailToOpen(path, errno);
  struct stat st{};
  if (::fstat(fd.Get(), &st) != 0) throw FileError(path, errno);
  // Swapped for a regular file since it was looked at: writing into that
  // in place would leave half of it old.
  if (!IsWrittenInto(st.st_mode)) throw FileError(path, EAGAIN, "it was replaced while it was opened");
  const int flags = ::fcntl(fd.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) throw FileError(path, errno);
  return fd;
}

void WriteAllInto(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw FileError(path, errno);
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace files
