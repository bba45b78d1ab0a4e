// The command line: subcommands without a window, and `view`, which opens
// the workbook window alone.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/Commands.h"

int RunCommandLine(std::vector<std::string> args) {
  // The list must hold at least one element, since front and erase on an empty one are undefined.
  // The name is copied before the erase, which leaves just the subcommand's own arguments.
  const std::string command = args.front();
  args.erase(args.begin());
  if (command == "--version") {
    std::printf("pcmac %s\n", PCMAC_VERSION);
    return 0;
  }
  if (command == "--help" || command == "-h") {
    PrintUsage(false);
    return 0;
  }
  if (command == "commands") return RunCommands(args);
  if (command == "convert") return RunConvert(args);
  if (command == "missing") return RunMissing(args);
  if (command == "compare") return RunCompare(args);
  if (command == "trend") return RunTrend(args);
  if (command == "view") return RunView(args);
  // The usage goes to standard error here, but to standard output for --help, where it is the
  // result asked for.
  std::fprintf(stderr, "pcmac: неизвестная команда '%s'\n\n", command.c_str());
  PrintUsage(true);
  return 2;
}
