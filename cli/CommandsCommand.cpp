// pcmac commands JOURNAL OUT
#include "cli/Arguments.h"
#include "cli/CliPort.h"
#include "cli/FileRoles.h"
#include "cli/Commands.h"
#include "cli/RunTask.h"
#include "cli/Synopses.h"
#include "tasks/CommandFileTask.h"

namespace {

const std::string kSynopsis = std::string(synopsis::kCommands) + " (\"-\" — стандартный вывод)";

}  // namespace

int RunCommands(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    PrintUsage(true);
    return 2;
  }
  // The true is there to fill the optional. An empty one means OUT names the journal itself, and
  // the command ends with 2 before the task could write over its own input.
  const bool distinct = ParsedOrExplained("commands", kSynopsis, [&] {
                          RefuseInputAsOutput(args[1], "командного файла", {{args[0], "тот же журнал кроссировок"}});
                          return true;
                        }).has_value();
  if (!distinct) return 2;
  ColumnSelections none{};
  // Declared before the port and so destroyed after it: the port keeps a pointer to this list, not
  // a copy.
  const SubcommandFiles roles{"commands", {{args[0], "журнал кроссировок", false, true}, {args[1], "командный файл", true}},
                              "ЖУРНАЛ ФАЙЛ"};
  CliPort port(args[1], none, "commands", &roles);
  return RunTask(nullptr, [&] {
    RunCommandFileTask(port, args[0]);
    return 0;
  }, &roles);
}
