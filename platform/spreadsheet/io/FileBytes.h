#pragma once
// Whole-file and file-head reads with a size cap.
#include <cstdint>
#include <string>

namespace spreadsheet::io {

// Size of the regular file at `path`; throws ReadFailure when it is missing,
// not a regular file, or empty.
uint64_t checkedFileSize(const std::string& path);
// Up to `count` first bytes of the file.
std::string readFileHead(const std::string& path, size_t count);
// All bytes of the file; throws ReadFailure past `cap` bytes or on a read error.
std::string readFileBytes(const std::string& path, uint64_t cap);

}  // namespace spreadsheet::io
