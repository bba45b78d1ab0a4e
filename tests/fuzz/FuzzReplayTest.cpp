// The inputs the fuzz targets were seeded with and the ones that once broke
// them, replayed through the same entries, so a fixed fault stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzEntries.h"
#include "tests/support/TempDir.h"

namespace fuzz {

void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

}  // namespace fuzz

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(const std::string& target) {
  std::vector<fs::path> inputs;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path folder = fs::path(PCMAC_FUZZ_DIR) / kind / target;
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  return inputs;
}

class FuzzReplay : public ::testing::TestWithParam<fuzz::Target> {};

}  // namespace

TEST_P(FuzzReplay, EveryKeptInputIsReadOrRefusedCleanly) {
  const fuzz::Target target = GetParam();
  const std::vector<fs::path> inputs = InputsOf(target.name);
  // Each target has its seeds; an empty list would mean the folders moved.
  ASSERT_FALSE(inputs.empty()) << "no inputs for " << target.name;
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.string());
    const std::string bytes = ReadBytes(input.string());
    try {
      target.run(bytes);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzz::kTargets),
                         [](const ::testing::TestParamInfo<fuzz::Target>& info) { return std::string(info.param.name); });
