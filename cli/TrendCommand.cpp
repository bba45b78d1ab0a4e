// pcmac trend JOURNAL OUT.xlsx PRINTOUT PRINTOUT... [--columns N,N,...]
#include <cstdio>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/Synopses.h"
#include "cli/TableTask.h"
#include "tasks/TrendTask.h"

namespace {

const char* const kSynopsis = synopsis::kTrend;

struct TrendArgs {
  std::string journal;
  std::string out;
  std::vector<std::string> printouts;
  ColumnSelections columns;
};

TrendArgs ParseArgs(const std::vector<std::string>& args) {
  TrendArgs parsed;
  // All columns are on before the arguments are read, because the --columns handler replaces the
  // whole selection and is the only thing that can narrow it.
  parsed.columns.fill(true);
  const std::vector<std::string> positional =
      ReadArguments(args, {{"--columns", [&](const std::string& value) { parsed.columns = ParseColumns(value); }}});
  // Four is the journal, the result and two printouts; three names would leave a single printout
  // with nothing to set it against.
  if (positional.size() < 4)
    throw UsageError("нужны журнал, файл результата и не меньше двух распечаток: ЖУРНАЛ ИТОГ.xlsx РАСПЕЧАТКА РАСПЕЧАТКА...");
  parsed.journal = positional[0];
  parsed.out = positional[1];
  // Everything from the third name on, in the order typed: J OUT A B C gives A, B, C.
  parsed.printouts.assign(positional.begin() + 2, positional.end());
  // The result is held against the journal and each printout, since saving over one of them would
  // destroy an input.
  std::vector<Input> inputs = {{parsed.journal, "тот же журнал кроссировок"}};
  for (const std::string& printout : parsed.printouts) inputs.push_back({printout, "та же распечатка"});
  RefuseInputAsOutput(parsed.out, "файла результата", inputs);
  RefuseNonXlsxName(parsed.out);
  return parsed;
}

SubcommandFiles RolesOf(const TrendArgs& parsed) {
  SubcommandFiles roles{"trend", {{parsed.journal, "журнал кроссировок", false, true}, {parsed.out, "файл результата", true}},
                        "ЖУРНАЛ ИТОГ.xlsx, затем распечатки"};
  for (const std::string& printout : parsed.printouts) roles.files.push_back({printout, "распечатку"});
  return roles;
}

}  // namespace

int RunTrend(const std::vector<std::string>& args) {
  if (AsksForHelp(args)) {
    PrintColumnsHelp(kSynopsis);
    return 0;
  }
  const std::optional<TrendArgs> parsed = ParsedOrExplained("trend", kSynopsis, [&] { return ParseArgs(args); });
  // 2 stands for a command line that could not be used; a task that fails gives 1.
  if (!parsed) return 2;
  // The empty string after the label switches off the coverage notice in TableWritten.
  TableFiles files{parsed->printouts.front(), parsed->journal, parsed->out, parsed->columns, "Тренд", "",
                   RolesOf(*parsed)};
  // With this list filled, the steps name the printout just read by its turn, not always the first
  // one.
  files.printouts = parsed->printouts;
  return RunTableTask(files, [&](UserPort& port, ConversionSteps& steps, Progress& progress) {
    const std::optional<TrendCounts> counts = RunTrendTask(port, steps, parsed->printouts);
    if (!counts) return 1;
    // The progress line goes first, so that the summary does not land on it when both share a
    // terminal.
    progress.Clear();
    std::printf("Распечаток: %d, трактов: %d, выросли: %d\n", counts->printouts, counts->links, counts->rose);
    return 0;
  });
}
