// The program's entry: with arguments, the command line; without, the
// desktop program, which is pcmac-desktop beside this one.
#include <csignal>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/DesktopLauncher.h"
#include "platform/spreadsheet/Registration.h"
#include "platform/spreadsheet/io/ChildProcess.h"

int main(int argc, char** argv) {
  // A file size limit then fails the write with EFBIG, which the writers
  // report, instead of ending the program half way.
  std::signal(SIGXFSZ, SIG_IGN);
  spreadsheet::io::RunHelperIfAsked(argc, argv);
  if (argc > 1) {
    spreadsheet::RegisterApplication();
    return RunCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  }
  return StartDesktop();
}
