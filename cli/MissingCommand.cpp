// pcmac missing PRINTOUT JOURNAL
#include <cstdio>
#include <string>

#include "cli/Arguments.h"
#include "cli/CliPort.h"
#include "cli/Commands.h"
#include "cli/Synopses.h"
#include "cli/RunTask.h"
#include "tasks/MissingLinksTask.h"

namespace {

const char* const kSynopsis = synopsis::kMissing;

}  // namespace

int RunMissing(const std::vector<std::string>& args) {
  const std::optional<std::vector<std::string>> files = ParsedOrExplained("missing", kSynopsis, [&] {
    std::vector<std::string> positional = ReadArguments(args, {});
    if (positional.size() != 2) throw UsageError("нужны два файла: РАСПЕЧАТКА ЖУРНАЛ");
    return positional;
  });
  if (!files) return 2;
  CliPort port(std::nullopt, ColumnSelections{});
  GivenFiles steps((*files)[0], (*files)[1]);
  return RunTask(nullptr, [&] {
    const std::optional<MissingLinks> found = RunMissingLinksTask(port, steps);
    if (!found) return 1;
    for (const Finding& finding : Findings(*found))
      std::printf("%s\t%s\t%s\n", finding.source.c_str(), finding.link.c_str(), finding.direction.c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", FindingsSummary(*found).c_str());
    return 0;
  });
}
