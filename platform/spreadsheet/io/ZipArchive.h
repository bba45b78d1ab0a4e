#pragma once
// Read-only access to a zip archive that distrusts it: bounded entry count,
// and every read capped by size, compression ratio and a total budget, with
// bytes counted as they inflate (declared sizes may lie).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/spreadsheet/io/ReadLimits.h"

struct zip;

namespace spreadsheet::io {

class ZipArchive {
 public:
  ZipArchive() = default;
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Opens the archive at `path`; throws ReadFailure (reason only) when it is
  // missing, not a zip, damaged, or has more entries than the limits allow.
  void Open(const std::string& path, const ReadLimits& limits = {});
  // Whether an entry of that exact name exists.
  bool Contains(const std::string& name) const;
  // The inflated bytes of entry `name`, at most `cap` bytes; throws
  // ReadFailure when it is missing, too big, too compressed or damaged.
  std::string ReadEntry(const std::string& name, uint64_t cap);

  // The entries in the archive's order, for a check of every part.
  uint64_t EntryCount() const;
  std::string EntryName(uint64_t index) const;
  // Inflates entry `index` piece by piece, each handed to `take`, so that a
  // large part needs no buffer of its size; the same caps as readEntry.
  void ReadEntryInPieces(uint64_t index, uint64_t cap, const std::function<void(std::string_view)>& take);

 private:
  int64_t Locate(const std::string& name) const;
  // The declared inflated size, after checking it against cap and ratio.
  uint64_t CheckedSize(const std::string& name, int64_t index, uint64_t cap) const;

  struct zip* zip_ = nullptr;
  ReadLimits limits_;
  uint64_t totalRead_ = 0;
};

}  // namespace spreadsheet::io
