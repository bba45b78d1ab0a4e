#pragma once
// Reads the exchange's printout of PCM link alarm counters: one record per
// 41-line block.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/BlockPlacement.h"
#include "model/PrintoutLines.h"
#include "model/Records.h"
#include "model/sTeck.h"

class PrintoutError : public std::runtime_error {
 public:
  explicit PrintoutError(const std::string& message) : std::runtime_error(message) {}
};

// Appends one record per block of the lines to points; a block whose address
// cannot be read still gives a record, marked by InitErr. placement, when
// given, learns which blocks stand out of the layout's place.
void ParsePrintoutLines(PrintoutLines& lines, sTeck<tApoint>& points, BlockPlacement* placement = nullptr);

// ParsePrintoutLines over the lines of text.
void ParsePrintoutText(std::string_view text, sTeck<tApoint>& points);

// ParsePrintoutText on the file's bytes, read in pieces so that a large file
// needs no buffer of its size; throws PrintoutError naming the file when it
// cannot be read.
void ParsePrintoutFile(const std::string& path, sTeck<tApoint>& points, BlockPlacement* placement = nullptr);
