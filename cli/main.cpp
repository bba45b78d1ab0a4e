// The command line: subcommands without a window.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "platform/spreadsheet/Registration.h"
#include "platform/spreadsheet/io/ChildProcess.h"

int main(int argc, char** argv) {
  // Comes before the arguments are read as subcommands, so a process started as a helper is not
  // taken for a user's command.
  spreadsheet::io::runHelperIfAsked(argc, argv);
  spreadsheet::RegisterApplication();
  std::vector<std::string> args(argv + 1, argv + argc);
  // A bare call is a usage error, with the help on standard error and code 2; --help prints it on
  // standard output with code 0.
  if (args.empty()) {
    PrintUsage(true);
    return 2;
  }
  const std::string command = args.front();
  // Subcommands get only their own arguments: "convert a b c" passes a, b, c.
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
  std::fprintf(stderr, "pcmac: неизвестная команда '%s'\n\n", command.c_str());
  PrintUsage(true);
  return 2;
}
