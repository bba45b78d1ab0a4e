#pragma once
// Bounds that keep a hostile or broken file from taking unbounded time or
// memory while it is read into a Workbook.
#include <cstdint>

namespace spreadsheet {

struct ReadLimits {
  uint64_t maxCells = 20'000'000;          // stored cells, whole workbook
  uint64_t maxTextBytes = 512ull << 20;    // text held by all cells together
  uint64_t maxCellTextBytes = 1ull << 20;  // text of one cell
  uint64_t maxPartBytes = 256ull << 20;    // one inflated zip part, or a whole csv/xls file
  uint64_t maxTotalBytes = 1ull << 30;     // all zip parts read, inflated
  uint64_t maxRatio = 1000;                // inflated size over compressed size
  uint64_t maxZipEntries = 10'000;
  uint64_t maxSheets = 10'000;
};

}  // namespace spreadsheet
