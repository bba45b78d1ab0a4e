// pcmac commands JOURNAL OUT
#include "cli/CliPort.h"
#include "cli/Commands.h"
#include "cli/RunTask.h"
#include "tasks/CommandFileTask.h"

int RunCommands(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    PrintUsage(true);
    return 2;
  }
  ColumnSelections none{};
  CliPort port(args[1], none);
  return RunTask(nullptr, [&] {
    RunCommandFileTask(port, args[0]);
    return 0;
  });
}
