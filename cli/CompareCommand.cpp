// pcmac compare OLD NEW JOURNAL OUT.xlsx [--columns N,N,...]
#include <cstdio>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/Synopses.h"
#include "cli/TableTask.h"
#include "tasks/ComparisonTask.h"

namespace {

const char* const kSynopsis = synopsis::kCompare;

struct CompareArgs {
  std::string older;
  std::string newer;
  std::string journal;
  std::string out;
  ColumnSelections columns;
};

// Checks the arguments as it fills the struct and throws UsageError at the first thing wrong,
// which RunCompare sees as an empty optional and answers with exit code 2.
CompareArgs ParseArgs(const std::vector<std::string>& args) {
  CompareArgs parsed;
  // Set before the arguments are read, so that without --columns every column is selected; the
  // option then replaces the whole set instead of adding to it.
  parsed.columns.fill(true);
  const std::vector<std::string> positional =
      ReadArguments(args, {{"--columns", [&](const std::string& value) { parsed.columns = ParseColumns(value); }}});
  // Must come before the positions are read below, since positional[3] exists only when four were
  // given.
  if (positional.size() != 4) throw UsageError("нужны четыре файла: СТАРАЯ НОВАЯ ЖУРНАЛ ИТОГ.xlsx");
  parsed.older = positional[0];
  parsed.newer = positional[1];
  parsed.journal = positional[2];
  parsed.out = positional[3];
  if (SameFile(parsed.older, parsed.newer))
    throw UsageError("СТАРАЯ и НОВАЯ — один и тот же файл " + parsed.newer +
                     ": сравнивать нечего, укажите распечатку, снятую раньше.");
  RefuseInputAsOutput(parsed.out, "файла результата",
                      {{parsed.older, "та же старая распечатка"},
                       {parsed.newer, "та же новая распечатка"},
                       {parsed.journal, "тот же журнал кроссировок"}});
  RefuseNonXlsxName(parsed.out);
  return parsed;
}

}  // namespace

int RunCompare(const std::vector<std::string>& args) {
  if (AsksForHelp(args)) {
    PrintColumnsHelp(kSynopsis);
    return 0;
  }
  const std::optional<CompareArgs> parsed = ParsedOrExplained("compare", kSynopsis, [&] { return ParseArgs(args); });
  if (!parsed) return 2;
  // The table task is given the newer printout as its own; the older one reaches RunComparisonTask
  // through the lambda. The roles therefore list both, in the order of the arguments, so a walk
  // through them meets the old printout first.
  return RunTableTask({parsed->newer, parsed->journal, parsed->out, parsed->columns, "Сравнение", "",
                       {"compare",
                        {{parsed->older, "старую распечатку"},
                         {parsed->newer, "новую распечатку"},
                         {parsed->journal, "журнал кроссировок", false, true},
                         {parsed->out, "файл результата", true}},
                        "СТАРАЯ НОВАЯ ЖУРНАЛ ИТОГ.xlsx"}},
                      [&](UserPort& port, ConversionSteps& steps, Progress& progress) {
                        const std::optional<ComparisonCounts> counts = RunComparisonTask(port, steps, parsed->older);
                        // No counts means the comparison gave no result, so nothing is printed to
                        // standard output and the exit code is 1.
                        if (!counts) return 1;
                        // Erased first, or the counts would land on the progress line when both
                        // streams share a terminal.
                        progress.Clear();
                        std::printf("Выросли: %d, новые: %d, пропали: %d\n", counts->rose, counts->added,
                                    counts->gone);
                        return 0;
                      });
}
