#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace files {
namespace {

constexpr int kCreateAttempts = 100;
// Leaves room for the prefix and suffix within the 255-byte name limit.
constexpr size_t kMaxBaseInTempName = 200;
constexpr size_t kCopyPiece = 1 << 16;

// Unique among the live processes of this machine; a name left by an earlier
// process of the same id is passed over by O_EXCL and the next number tried.
std::string uniqueSuffix() {
  static std::atomic<unsigned> made{0};
  return std::to_string(::getpid()) + "-" + std::to_string(made.fetch_add(1, std::memory_order_relaxed));
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where a device's or FIFO's copy is made: never the device's own folder,
// which is /dev for most.
std::string scratchFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  return error ? "/tmp" : folder.string();
}

// Makes the rename itself durable. Best effort: the target is already
// replaced, so a failure here must not be reported as a failed write.
void syncFolder(const std::string& folder) noexcept {
  const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd) ::fsync(fd.get());
}

void closeOrThrow(UniqueFd& fd, const std::string& path) {
  if (::close(fd.release()) != 0) throw FileError(path, errno);
}

void writeInto(const std::string& path, std::string_view bytes) {
  UniqueFd fd = openToWriteInto(path);
  writeAllInto(fd.get(), bytes, path);
  closeOrThrow(fd, path);
}

void writeStandardOutput(const std::string& path, std::string_view bytes) {
  // What the program printed through stdio comes first.
  std::fflush(stdout);
  writeAllInto(STDOUT_FILENO, bytes, path);
}

}  // namespace

void writeFileWhole(const std::string& path, std::string_view bytes) {
  switch (classifyOutput(path).kind) {
    case OutputKind::StandardOutput: return writeStandardOutput(path, bytes);
    case OutputKind::WrittenInto: return writeInto(path, bytes);
    case OutputKind::Replaced: break;
  }
  OutputFile out(path);
  out.write(bytes);
  out.commit();
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)), target_(classifyOutput(path_)) {
  if (target_.kind == OutputKind::StandardOutput) throw FileError(path_, EINVAL, "the standard output takes text only");
  if (target_.kind == OutputKind::WrittenInto) sink_ = openToWriteInto(path_);
  tempFolder_ = target_.kind == OutputKind::Replaced ? folderOf(target_.path) : scratchFolder();
  createTemp();
}

OutputFile::~OutputFile() { discard(); }

// A hidden name; beside a file to replace, since rename is only atomic
// within one file system.
void OutputFile::createTemp() {
  // 0666 lets the umask decide, as for any new file; a device's copy in a
  // shared folder is for this user's eyes only.
  const mode_t mode = target_.kind == OutputKind::Replaced ? 0666 : 0600;
  const std::string stem = tempFolder_ + "/." + baseOf(target_.path).substr(0, kMaxBaseInTempName) + ".";
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    std::string candidate = stem + uniqueSuffix() + ".tmp";
    temp_.reset(::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (temp_) {
      tempPath_ = std::move(candidate);
      return;
    }
    if (errno != EEXIST) fail(errno);
  }
  fail(EEXIST);
}

void OutputFile::write(std::string_view bytes) {
  if (!temp_) fail(EBADF);
  try {
    writeAllInto(temp_.get(), bytes, path_);
  } catch (const FileError&) {
    discard();
    throw;
  }
}

void OutputFile::commit() {
  if (!temp_) fail(EBADF);
  try {
    if (target_.kind == OutputKind::Replaced)
      replaceTarget();
    else
      copyIntoTarget();
  } catch (const FileError&) {
    discard();
    throw;
  }
}

void OutputFile::replaceTarget() {
  // fsync covers what other writers put in the file through their own handles.
  if (::fsync(temp_.get()) != 0) throw FileError(path_, errno);
  closeOrThrow(temp_, path_);
  if (::rename(tempPath_.c_str(), target_.path.c_str()) != 0) throw FileError(path_, errno);
  tempPath_.clear();
  syncFolder(tempFolder_);
}

// The writer may have filled the file through handles of its own: it is read
// from its start, not from where this handle stands.
void OutputFile::copyIntoTarget() {
  std::string piece(kCopyPiece, '\0');
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(temp_.get(), piece.data(), piece.size(), at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileError(path_, errno);
    if (got == 0) break;
    writeAllInto(sink_.get(), std::string_view(piece.data(), static_cast<size_t>(got)), path_);
    at += got;
  }
  closeOrThrow(sink_, path_);
  discard();
}

void OutputFile::fail(int errorNumber) {
  discard();
  throw FileError(path_, errorNumber);
}

void OutputFile::discard() noexcept {
  temp_.reset();
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  tempPath_.clear();
  sink_.reset();
}

}  // namespace files
