// The program's entry: with arguments, the command line; without, the
// desktop program.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/DesktopMain.h"
#include "cli/Commands.h"
#include "platform/spreadsheet/Registration.h"
#include "platform/spreadsheet/io/ChildProcess.h"
#include "platform/spreadsheet/view/Viewer.h"

int main(int argc, char** argv) {
  spreadsheet::io::runHelperIfAsked(argc, argv);
  if (argc > 1) {
    spreadsheet::RegisterApplication();
    return RunCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  }
  // Without a graphical session the toolkit would abort; say what works instead.
  if (!spreadsheet::view::HasDisplay()) {
    std::fputs(
        "pcmac: оконной программе нужен графический сеанс (нет DISPLAY или WAYLAND_DISPLAY).\n"
        "Без окна работают команды:\n"
        "  pcmac commands ЖУРНАЛ ФАЙЛ\n"
        "  pcmac convert РАСПЕЧАТКА ЖУРНАЛ ИТОГ.xlsx [--columns N,N,...] [--report ФАЙЛ]\n"
        "Подробнее: pcmac --help\n",
        stderr);
    return 2;
  }
  return DesktopMain(argc, argv);
}
