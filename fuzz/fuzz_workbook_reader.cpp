// libFuzzer target: any bytes, saved under each workbook extension, must
// either read or fail with automation::Error; never crash, hang or leak.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/automation/Error.h"
#include "platform/spreadsheet/io/ChildProcess.h"
#include "platform/spreadsheet/io/WorkbookReader.h"

namespace {

const std::string& scratchDir() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/pcmac-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) std::abort();
    return std::string(made);
  }();
  return dir;
}

// Smaller than the defaults so a legal but huge workbook does not look like a hang.
spreadsheet::ReadLimits fuzzLimits() {
  spreadsheet::ReadLimits limits;
  limits.maxCells = 1'000'000;
  limits.maxTextBytes = 64ull << 20;
  return limits;
}

void readAs(const uint8_t* data, size_t size, const char* extension) {
  const std::string path = scratchDir() + "/input" + extension;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    spreadsheet::readWorkbookFile(path, fuzzLimits());
  } catch (const automation::Error&) {
  }
  unlink(path.c_str());
}

}  // namespace

// The xls reader starts this executable again as its helper process.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  spreadsheet::io::runHelperIfAsked(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const char* extension : {".xlsx", ".xls", ".ods", ".csv", ""}) readAs(data, size, extension);
  return 0;
}
