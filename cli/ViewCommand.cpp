// pcmac view FILE.xlsx...
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/Synopses.h"
#include "cli/DesktopLauncher.h"

namespace {

const char* const kSynopsis = synopsis::kView;

}  // namespace

int RunView(const std::vector<std::string>& args) {
  const std::optional<std::vector<std::string>> files = ParsedOrExplained("view", kSynopsis, [&] {
    std::vector<std::string> positional = ReadArguments(args, {});
    // Thrown inside the lambda, so that ParsedOrExplained deals with it and the empty result below
    // becomes exit code 2.
    if (positional.empty()) throw UsageError("нужна хотя бы одна книга");
    return positional;
  });
  if (!files) return 2;
  // A name that leads nowhere is said here, before any window opens.
  for (const std::string& file : *files) {
    std::error_code error;
    // The error code overload does not throw: a name that cannot be looked up counts as no file,
    // just as a folder does.
    if (!std::filesystem::is_regular_file(file, error)) {
      std::fprintf(stderr, "pcmac view: нет файла книги %s\n", file.c_str());
      return 1;
    }
  }
  return StartViewer(*files);
}
