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
std::string UniqueSuffix() {
  static std::atomic<unsigned> made{0};
  return std::to_string(::getpid()) + "-" + std::to_string(made.fetch_add(1, std::memory_order_relaxed));
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where a device's or FIFO's copy is made: never the device's own folder,
// which is /dev for most.
std::string ScratchFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  return error ? "/tmp" : folder.string();
}

// Makes the rename itself durable. Best effort: the target is already
// replaced, so a failure here must not be reported as a failed write.
void SyncFolder(const std::string& folder) noexcept {
  const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd) ::fsync(fd.Get());
}

void CloseOrThrow(UniqueFd& fd, const std::string& path) {
  if (::close(fd.Release()) != 0) throw FileError(path, errno);
}

void WriteInto(const std::string& path, std::string_view bytes) {
  UniqueFd fd = OpenToWriteInto(path);
  WriteAllInto(fd.Get(), bytes, path);
  CloseOrThrow(fd, path);
}

void WriteStandardOutput(const std::string& path, std::string_view bytes) {
  // What the program printed through stdio comes first.
  std::fflush(stdout);
  WriteAllInto(STDOUT_FILENO, bytes, path);
}

}  // namespace

void WriteFileWhole(const std::string& path, std::string_view bytes) {
  switch (ClassifyOutput(path).kind) {
    case OutputKind::StandardOutput: return WriteStandardOutput(path, bytes);
    case OutputKind::WrittenInto: return WriteInto(path, bytes);
    case OutputKind::Replaced: break;
  }
  OutputFile out(path);
  out.Write(bytes);
  out.Commit();
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)), target_(ClassifyOutput(path_)) {
  if (target_.kind == OutputKind::StandardOutput) throw FileError(path_, EINVAL, "the standard output takes text only");
  if (target_.kind == OutputKind::WrittenInto) sink_ = OpenToWriteInto(path_);
  tempFolder_ = target_.kind == OutputKind::Replaced ? FolderOf(target_.path) : ScratchFolder();
  CreateTemp();
}

OutputFile::~OutputFile() { Discard(); }

// A hidden name; beside a file to replace, since rename is only atomic
// within one file system.
void OutputFile::CreateTemp() {
  // 0666 lets the umask decide, as for any new file; a device's copy in a
  // shared folder is for this user's eyes only.
  const mode_t mode = target_.kind == OutputKind::Replaced ? 0666 : 0600;
  const std::string stem = tempFolder_ + "/." + BaseOf(target_.path).substr(0, kMaxBaseInTempName) + ".";
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    std::string candidate = stem + UniqueSuffix() + ".tmp";
    temp_.Reset(::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (temp_) {
      tempPath_ = std::move(candidate);
      return;
    }
    if (errno != EEXIST) Fail(errno);
  }
  Fail(EEXIST);
}

void OutputFile::Write(std::string_view bytes) {
  if (!temp_) Fail(EBADF);
  try {
    WriteAllInto(temp_.Get(), bytes, path_);
  } catch (const FileError&) {
    Discard();
    throw;
  }
}

void OutputFile::Commit() {
  if (!temp_) Fail(EBADF);
  try {
    if (target_.kind == OutputKind::Replaced)
      ReplaceTarget();
    else
      CopyIntoTarget();
  } catch (const FileError&) {
    Discard();
    throw;
  }
}

void OutputFile::ReplaceTarget() {
  // fsync covers what other writers put in the file through their own handles.
  if (::fsync(temp_.Get()) != 0) throw FileError(path_, errno);
  CloseOrThrow(temp_, path_);
  if (::rename(tempPath_.c_str(), target_.path.c_str()) != 0) throw FileError(path_, errno);
  tempPath_.clear();
  SyncFolder(tempFolder_);
}

// The writer may have filled the file through handles of its own: it is read
// from its start, not from where this handle stands.
void OutputFile::CopyIntoTarget() {
  std::string piece(kCopyPiece, '\0');
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(temp_.Get(), piece.data(), piece.size(), at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileError(path_, errno);
    if (got == 0) break;
    WriteAllInto(sink_.Get(), std::string_view(piece.data(), static_cast<size_t>(got)), path_);
    at += got;
  }
  CloseOrThrow(sink_, path_);
  Discard();
}

void OutputFile::Fail(int errorNumber) {
  Discard();
  throw FileError(path_, errorNumber);
}

void OutputFile::Discard() noexcept {
  temp_.Reset();
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  tempPath_.clear();
  sink_.Reset();
}

}  // namespace files
