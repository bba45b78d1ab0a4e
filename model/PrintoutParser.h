#pragma once
// Reads the exchange's printout of PCM link alarm counters: one record per
// 41-line block.
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/Records.h"
#include "model/sTeck.h"

class PrintoutError : public std::runtime_error {
 public:
  explicit PrintoutError(const std::string& message) : std::runtime_error(message) {}
};

// Appends one record per block of text to points; a block whose address
// cannot be read still gives a record, marked by InitErr.
void ParsePrintoutText(std::string_view text, sTeck<tApoint>& points);

// The file's bytes, unchanged; throws PrintoutError naming the file when it
// cannot be read.
std::string ReadPrintoutFile(const std::string& path);
