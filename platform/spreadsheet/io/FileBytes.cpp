#include "platform/spreadsheet/io/FileBytes.h"

#include <filesystem>

#include "platform/files/ReadFile.h"
#include "platform/spreadsheet/io/ReadFailure.h"

namespace spreadsheet::io {
namespace {

std::string TooLarge(uint64_t cap) { return "the file is larger than " + std::to_string(cap) + " bytes"; }

// checkedFileSize has looked at the file already: what fails past it is
// worded as it always was.
ReadFailure FailureOf(const files::ReadError& error, uint64_t cap) {
  switch (error.GetKind()) {
    case files::ReadError::Kind::Open: return ReadFailure("cannot be opened for reading");
    case files::ReadError::Kind::NotRegular: return ReadFailure("not a regular file");
    case files::ReadError::Kind::TooLarge: return ReadFailure(TooLarge(cap));
    case files::ReadError::Kind::Read:
    case files::ReadError::Kind::Changed: break;
  }
  return ReadFailure(error.Reason());
}

}  // namespace

uint64_t CheckedFileSize(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) throw ReadFailure("file not found");
  if (!std::filesystem::is_regular_file(status)) throw ReadFailure("not a regular file");
  const uint64_t size = std::filesystem::file_size(path, error);
  if (error) throw ReadFailure(error.message());
  if (size == 0) throw ReadFailure("the file is empty");
  return size;
}

std::string ReadFileHead(const std::string& path, size_t count) {
  try {
    return files::ReadFileHead(path, count);
  } catch (const files::ReadError& error) {
    throw FailureOf(error, 0);
  }
}

std::string ReadFileBytes(const std::string& path, uint64_t cap) {
  // The size before the open, so that a file both too large and unreadable
  // is reported as too large.
  if (CheckedFileSize(path) > cap) throw ReadFailure(TooLarge(cap));
  std::string bytes;
  try {
    bytes = files::ReadWholeFile(path, cap);
  } catch (const files::ReadError& error) {
    throw FailureOf(error, cap);
  }
  if (bytes.empty()) throw ReadFailure("the file is empty");
  return bytes;
}

}  // namespace spreadsheet::io
