// pcmac missing PRINTOUT JOURNAL
#include <cstdio>
#include <string>

#include "cli/Arguments.h"
#include "cli/CliPort.h"
#include "cli/FileRoles.h"
#include "cli/Commands.h"
#include "cli/Synopses.h"
#include "cli/RunTask.h"
#include "excel/Excel_Class.h"
#include "excel/JournalGapWarning.h"
#include "output/PlacementNotice.h"
#include "tasks/MissingLinksTask.h"

namespace {

const char* const kSynopsis = synopsis::kMissing;

// Gives the task its two paths through GivenFiles and, as each file has been read, passes what was
// noticed in it to the port as a warning. It keeps a reference to the port, which must therefore
// outlive it.
class MissingSteps : public GivenFiles {
 public:
  MissingSteps(const std::string& printout, const std::string& journal, UserPort& port)
      : GivenFiles(printout, journal), printout_(printout), port_(port) {}
  void PrintoutRead(const Excel_Class& excel) override {
    const std::string notice = PlacementNotice(excel.Placement, printout_);
    // An empty notice means there is nothing to tell, and no warning line is printed.
    if (!notice.empty()) port_.Warn(notice);
  }
  void JournalRead(const Excel_Class& excel, const std::string& journal) override {
    WarnOfJournalGap(port_, excel.PastEnd, journal);
  }

 private:
  std::string printout_;
  UserPort& port_;
};

}  // namespace

int RunMissing(const std::vector<std::string>& args) {
  const std::optional<std::vector<std::string>> files = ParsedOrExplained("missing", kSynopsis, [&] {
    std::vector<std::string> positional = ReadArguments(args, {});
    // Checked inside the lambda, so that a wrong count takes the same way out as a bad option, and
    // both elements used below are sure to exist.
    if (positional.size() != 2) throw UsageError("нужны два файла: РАСПЕЧАТКА ЖУРНАЛ");
    return positional;
  });
  if (!files) return 2;
  const SubcommandFiles roles{"missing", {{(*files)[0], "распечатку"}, {(*files)[1], "журнал кроссировок", false, true}},
                              "РАСПЕЧАТКА ЖУРНАЛ"};
  // This command writes no command file and takes no columns, so the port gets an empty choice for
  // both.
  CliPort port(std::nullopt, ColumnSelections{}, "missing", &roles);
  MissingSteps steps((*files)[0], (*files)[1], port);
  return RunTask(nullptr, [&] {
    const std::optional<MissingLinks> found = RunMissingLinksTask(port, steps);
    // No result is a failure with exit code 1; a result without findings still goes on to the
    // summary and 0.
    if (!found) return 1;
    for (const Finding& finding : Findings(*found))
      std::printf("%s\t%s\t%s\n", finding.source.c_str(), finding.link.c_str(), finding.direction.c_str());
    // Standard output may be buffered while standard error is not. Without the flush the summary
    // could appear above the findings when both go to one place. Keeping them on separate streams
    // leaves only the tab-separated rows in a pipe.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", FindingsSummary(*found).c_str());
    return 0;
  }, &roles);
}
