// The program's entry: with arguments, the command line; without, the
// desktop program, loaded with the toolkit only then.
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/WindowModuleLoader.h"
#include "platform/spreadsheet/Registration.h"
#include "platform/spreadsheet/io/ChildProcess.h"

int main(int argc, char** argv) {
  spreadsheet::io::runHelperIfAsked(argc, argv);
  if (argc > 1) {
    spreadsheet::RegisterApplication();
    return RunCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  }
  return RunDesktopModule(argc, argv);
}
