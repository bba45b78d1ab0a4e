#include "platform/files/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace files {
namespace {

using Kind = ReadError::Kind;

std::string SystemText(int errorNumber) {
  return std::error_code(errorNumber, std::generic_category()).message();
}

[[noreturn]] void FailWithErrno(Kind kind, const std::string& path, int errorNumber) {
  throw ReadError(kind, path, errorNumber, SystemText(errorNumber));
}

// The file open for reading and its size. O_NONBLOCK keeps a FIFO without a
// writer from blocking the open itself before fstat can refuse it.
UniqueFd OpenRegular(const std::string& path, uint64_t& size) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd) FailWithErrno(Kind::Open, path, errno);
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) FailWithErrno(Kind::Open, path, errno);
  if (S_ISDIR(info.st_mode)) FailWithErrno(Kind::NotRegular, path, EISDIR);
  if (!S_ISREG(info.st_mode)) throw ReadError(Kind::NotRegular, path, 0, "not a regular file");
  // Reads of a regular file then wait for data as usual.
  const int flags = ::fcntl(fd.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) FailWithErrno(Kind::Open, path, errno);
  size = static_cast<uint64_t>(info.st_size);
  return fd;
}

// Reads into buffer until it is full or the file ends; the number of bytes read.
size_t ReadUpTo(int fd, char* buffer, size_t count, const std::string& path) {
  size_t got = 0;
  while (got < count) {
    const ssize_t n = ::read(fd, buffer + got, count - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      FailWithErrno(Kind::Read, path, errno);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

}  // namespace

ReadError::ReadError(Kind kind, std::string path, int errorNumber, std::string reason)
    : std::runtime_error("Cannot read file " + path + ": " + reason),
      kind_(kind),
      path_(std::move(path)),
      errorNumber_(errorNumber),
      reason_(std::move(reason)) {}

PieceReader::PieceReader(const std::string& path) : path_(path), fd_(OpenRegular(path, size_)) {}

size_t PieceReader::Read(char* buffer, size_t count) {
  const size_t got = ReadUpTo(fd_.Get(), buffer, count, path_);
  done_ += got;
  // Bytes past the size fstat gave mean that what was read is not the file
  // that was opened.
  if (done_ > size_) throw ReadError(Kind::Changed, path_, 0, "the file grew while it was read");
  if (got < count && done_ < size_) throw ReadError(Kind::Changed, path_, 0, "the file shrank while it was read");
  return got;
}

std::string ReadWholeFile(const std::string& path, uint64_t cap) {
  PieceReader file(path);
  if (file.size() > cap)
    throw ReadError(Kind::TooLarge, path, EFBIG, "larger than " + std::to_string(cap) + " bytes");
  std::string bytes(static_cast<size_t>(file.size()), '\0');
  file.Read(bytes.data(), bytes.size());
  char extra;
  file.Read(&extra, 1);
  return bytes;
}

std::string ReadFileHead(const std::string& path, size_t count) {
  uint64_t size = 0;
  const UniqueFd fd = OpenRegular(path, size);
  std::string head(count, '\0');
  head.resize(ReadUpTo(fd.Get(), head.data(), count, path));
  return head;
}

}  // namespace files
