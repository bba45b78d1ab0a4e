#pragma once
// Whole-file and file-head reads with a size cap.
#include <cstdint>
#include <string>

namespace spreadsheet::io {

// Size of the regular file at `path`; throws ReadFailure when it is missing,
// not a regular file, or empty.
uint64_t CheckedFileSize(const std::string& path);
// Up to `count` first bytes of the file; throws ReadFailure when it cannot be read.
std::string ReadFileHead(const std::string& path, size_t count);
// All bytes of the file; throws ReadFailure past `cap` bytes, when it is
// empty, cannot be read or changes size while it is read.
std::string ReadFileBytes(const std::string& path, uint64_t cap);

}  // namespace spreadsheet::io
