#include "platform/files/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace files {
namespace {

constexpr int kCreateAttempts = 100;
// Leaves room for the prefix and suffix within the 255-byte name limit.
constexpr size_t kMaxBaseInTempName = 200;

std::string randomSuffix() {
  thread_local std::mt19937_64 engine{std::random_device{}()};
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix(8, '0');
  for (char& c : suffix) c = kAlphabet[engine() % (sizeof kAlphabet - 1)];
  return suffix;
}

// A hidden name in the target's own folder: rename is only atomic within
// one file system.
std::string tempNameFor(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t baseStart = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, baseStart) + "." + path.substr(baseStart, kMaxBaseInTempName) + "." +
         randomSuffix() + ".tmp";
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable. Best effort: the target is already
// replaced, so a failure here must not be reported as a failed write.
void syncFolder(const std::string& folder) noexcept {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Renaming over a symbolic link would cut it: replace the file it points to.
std::string resolvedTarget(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string resolved(real);
  std::free(real);
  return resolved;
}

}  // namespace

FileError::FileError(const std::string& path, int errorNumber)
    : std::runtime_error("Cannot create file " + path), path_(path), errorNumber_(errorNumber) {}

void writeFileWhole(const std::string& path, std::string_view bytes) {
  AtomicReplace replace(path);
  replace.write(bytes);
  replace.commit();
}

AtomicReplace::AtomicReplace(std::string path) : path_(std::move(path)) {
  if (path_.empty()) throw FileError(path_, ENOENT);
  if (path_.back() == '/') throw FileError(path_, EISDIR);
  target_ = resolvedTarget(path_);
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    std::string candidate = tempNameFor(target_);
    // Mode 0666 lets the umask decide, as for any newly created file.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      fd_ = fd;
      tempPath_ = std::move(candidate);
      return;
    }
    if (errno != EEXIST) throw FileError(path_, errno);
  }
  throw FileError(path_, EEXIST);
}

AtomicReplace::~AtomicReplace() { discard(); }

void AtomicReplace::write(std::string_view bytes) {
  if (fd_ < 0) fail(EBADF);
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

void AtomicReplace::commit() {
  if (fd_ < 0) fail(EBADF);
  // fsync covers what other writers put in the file through their own handles.
  if (::fsync(fd_) != 0) fail(errno);
  if (::close(std::exchange(fd_, -1)) != 0) fail(errno);
  if (::rename(tempPath_.c_str(), target_.c_str()) != 0) fail(errno);
  tempPath_.clear();
  syncFolder(folderOf(target_));
}

void AtomicReplace::fail(int errorNumber) {
  discard();
  throw FileError(path_, errorNumber);
}

void AtomicReplace::discard() noexcept {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  tempPath_.clear();
}

}  // namespace files
