#pragma once
// The package libxlsxwriter wrote for a book whose sheets hold no cells,
// read for copying: every entry's compressed bytes as they are, and each
// sheet's part cut where its cells go.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/spreadsheet/io/SheetPartFrame.h"
#include "platform/spreadsheet/io/ZipWriter.h"

namespace spreadsheet::io {

struct SkeletonEntry {
  ZipEntryHeader header;
  std::string compressed;                   // empty for a sheet's part
  std::optional<SheetPartFrame> sheetFrame;  // set for a sheet's part
  size_t sheetIndex = 0;                    // 0-based, for a sheet's part
};

struct SkeletonPackage {
  std::vector<SkeletonEntry> entries;  // in the package's order
};

// The package at path with `sheetCount` sheets, or nothing when it is not
// in the shape this writer knows (a sheet's part missing or framed
// otherwise, an entry neither stored nor deflated). `reshape`, when given,
// changes each sheet's part first. Throws SaveFailure when it cannot be read.
std::optional<SkeletonPackage> ReadSkeletonPackage(const std::string& path, size_t sheetCount,
                                                   const std::function<void(std::string&)>& reshape);

}  // namespace spreadsheet::io
