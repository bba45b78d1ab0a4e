// The libFuzzer program of one entry of FuzzEntries.h, chosen at build time
// by PCMAC_FUZZ_ENTRY.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "fuzz/FuzzEntries.h"
#include "platform/spreadsheet/io/ChildProcess.h"

// The xls reader starts this executable again as its helper process.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  spreadsheet::io::RunHelperIfAsked(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    fuzz::PCMAC_FUZZ_ENTRY(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception& e) {
    // An abort makes libFuzzer keep the input as a crash.
    std::fprintf(stderr, "fuzz target fault: %s\n", e.what());
    std::abort();
  }
  return 0;
}
