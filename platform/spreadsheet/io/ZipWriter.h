#pragma once
// Writes a zip package of our own: entries copied as they are (already
// compressed, with their CRC and sizes known) and entries streamed in, whose
// CRC and sizes are filled into their headers once they end. No ZIP64, as
// Excel is strict about it: a package past 4 GB fails instead.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace spreadsheet::io {

// A write that failed; what() is the system's reason ("File too large").
struct ZipWriteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ZipEntryHeader {
  std::string name;
  uint16_t method = 8;  // 0 stored, 8 deflated
  uint16_t dosTime = 0, dosDate = 0;
  uint32_t crc = 0;
  uint64_t compressedSize = 0, size = 0;
};

class ZipWriter {
 public:
  // Creates or empties the file at path. Throws ZipWriteError.
  explicit ZipWriter(const std::string& path);
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // An entry whose compressed bytes and header are known.
  void AddRaw(const ZipEntryHeader& header, std::string_view compressed);
  // A deflated entry given piece by piece; EndEntry gives its CRC and size.
  void BeginEntry(const std::string& name, uint16_t dosTime, uint16_t dosDate);
  void Append(std::string_view compressed);
  void EndEntry(uint32_t crc, uint64_t size);
  // Writes the central directory and closes the file, checking that it
  // holds every byte written.
  void Finish();

 private:
  void WriteHeader(const ZipEntryHeader& header);
  void Put(std::string_view bytes);
  void Flush();
  [[noreturn]] void Fail(int errorNumber);

  int fd_ = -1;
  std::string buffer_;
  uint64_t written_ = 0;  // bytes handed to Put so far
  std::vector<ZipEntryHeader> entries_;
  std::vector<uint64_t> offsets_;
};

}  // namespace spreadsheet::io
