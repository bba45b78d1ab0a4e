#pragma once
// Whole-file reads that notice what a stream read would not: a path that is
// no regular file, a file past a size cap, a file that shrinks or grows
// while it is read.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/files/UniqueFd.h"

namespace files {

// Why a file could not be read. The message is "Cannot read file PATH: REASON".
class ReadError : public std::runtime_error {
 public:
  enum class Kind {
    Open,        // it could not be opened (or examined once open)
    NotRegular,  // a directory, FIFO, device or socket
    TooLarge,    // past the cap
    Read,        // read(2) failed
    Changed,     // it shrank or grew while it was read
  };
  ReadError(Kind kind, std::string path, int errorNumber, std::string reason);

  Kind GetKind() const { return kind_; }
  const std::string& Path() const { return path_; }
  // The errno value behind the failure; 0 when there is none.
  int ErrorNumber() const { return errorNumber_; }
  // Short English reason: the system's text for ErrorNumber() when there is one.
  const std::string& Reason() const { return reason_; }

 private:
  Kind kind_;
  std::string path_;
  int errorNumber_;
  std::string reason_;
};

// For callers that put no limit on a file's size.
constexpr uint64_t kNoSizeCap = std::numeric_limits<uint64_t>::max();

// A regular file read from its start in pieces, so that a large file needs no
// buffer of its own size. Throws ReadError as the whole-file read does; a
// change of size is noticed when the end is reached.
class PieceReader {
 public:
  explicit PieceReader(const std::string& path);

  // The size the file had when it was opened.
  uint64_t size() const { return size_; }
  // Reads up to count bytes into buffer: fewer only at the end of the file,
  // 0 once it is reached.
  size_t Read(char* buffer, size_t count);

 private:
  std::string path_;
  uint64_t size_ = 0;  // before fd_: opening sets it
  UniqueFd fd_;
  uint64_t done_ = 0;
};

// All bytes of the regular file at path, at most cap of them; throws ReadError.
std::string ReadWholeFile(const std::string& path, uint64_t cap);

// Up to count first bytes of the regular file at path (fewer when it is
// shorter); throws ReadError.
std::string ReadFileHead(const std::string& path, size_t count);

}  // namespace files
