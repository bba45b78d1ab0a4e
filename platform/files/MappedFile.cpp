/*
 * Maps a regular file for reading and lets a reader hand its pages back as it moves forward. The
 * constructor refuses what is not a regular file and maps the rest whole; the mapping outlives the
 * descriptor, which closes there. Then release() drops the front in steps, with released_ marking
 * how far that has gone.
 */
#include "platform/files/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/files/ReadFile.h"

namespace files {
namespace {

// Handing back costs a system call; a few megabytes at a time is enough.
constexpr size_t kReleaseStep = size_t{4} << 20;

[[noreturn]] void fail(ReadError::Kind kind, const std::string& path, int errorNumber) {
  throw ReadError(kind, path, errorNumber, std::error_code(errorNumber, std::generic_category()).message());
}

}  // namespace

MappedFile::MappedFile(const std::string& path) {
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd) fail(ReadError::Kind::Open, path, errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) fail(ReadError::Kind::Open, path, errno);
  if (S_ISDIR(info.st_mode)) fail(ReadError::Kind::NotRegular, path, EISDIR);
  if (!S_ISREG(info.st_mode)) throw ReadError(ReadError::Kind::NotRegular, path, 0, "not a regular file");
  size_ = static_cast<size_t>(info.st_size);
  // mmap refuses a length of zero, so an empty file stays unmapped, with data_ null.
  if (size_ == 0) return;
  data_ = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd.get(), 0);
  if (data_ == MAP_FAILED) {
    data_ = nullptr;
    fail(ReadError::Kind::Read, path, errno);
  }
  ::madvise(data_, size_, MADV_SEQUENTIAL);
}

MappedFile::~MappedFile() {
  if (data_) ::munmap(data_, size_);
}

void MappedFile::release(size_t offset) {
  const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  // Rounded down, since the page holding offset may still be read: with 4096-byte pages, 5000000
  // gives 4997120, past the first step of 4194304.
  const size_t upTo = std::min(offset, size_) / page * page;
  if (!data_ || upTo < released_ + kReleaseStep) return;
  ::madvise(static_cast<char*>(data_) + released_, upTo - released_, MADV_DONTNEED);
  released_ = upTo;
}

}  // namespace files
