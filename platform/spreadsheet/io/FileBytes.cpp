#include "platform/spreadsheet/io/FileBytes.h"

#include <filesystem>
#include <fstream>

#include "platform/spreadsheet/io/ReadFailure.h"

namespace spreadsheet::io {

uint64_t checkedFileSize(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) throw ReadFailure("file not found");
  if (!std::filesystem::is_regular_file(status)) throw ReadFailure("not a regular file");
  const uint64_t size = std::filesystem::file_size(path, error);
  if (error) throw ReadFailure(error.message());
  if (size == 0) throw ReadFailure("the file is empty");
  return size;
}

std::string readFileHead(const std::string& path, size_t count) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ReadFailure("cannot be opened for reading");
  std::string head(count, '\0');
  in.read(head.data(), static_cast<std::streamsize>(count));
  head.resize(static_cast<size_t>(in.gcount()));
  return head;
}

std::string readFileBytes(const std::string& path, uint64_t cap) {
  const uint64_t size = checkedFileSize(path);
  if (size > cap) throw ReadFailure("the file is larger than " + std::to_string(cap) + " bytes");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ReadFailure("cannot be opened for reading");
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

}  // namespace spreadsheet::io
