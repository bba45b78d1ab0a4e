#pragma once
// A regular file's bytes mapped read-only, for readers that go through a
// large file once: what they are done with can be handed back, so that the
// memory a read holds stays that of the part still ahead.
#include <cstddef>
#include <string>
#include <string_view>

namespace files {

class MappedFile {
 public:
  // Throws ReadError as readWholeFile does (no size cap).
  explicit MappedFile(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view bytes() const { return {static_cast<const char*>(data_), size_}; }
  // Drops the pages wholly before `offset` from memory; reading them again
  // reads them again from the file.
  void release(size_t offset);

 private:
  void* data_ = nullptr;
  size_t size_ = 0;
  size_t released_ = 0;
};

}  // namespace files
