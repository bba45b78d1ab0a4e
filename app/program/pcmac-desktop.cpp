// The desktop program's entry: Form1 without arguments; with `--view [--]
// FILE...`, the workbook window over saved workbooks, as `pcmac view` starts
// it. The toolkit gets none of the arguments, so a file is never taken for
// one of its options.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/DesktopMain.h"
#include "platform/spreadsheet/Registration.h"
#include "platform/spreadsheet/io/ChildProcess.h"
#include "results/Viewer.h"

namespace {

// Without a session the toolkit would abort.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

int Usage() {
  std::fputs("Запуск: pcmac-desktop\n"
             "        pcmac-desktop --view КНИГА.xlsx...\n"
             "Без окна работают команды pcmac: pcmac --help\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // A file size limit then fails the write with EFBIG, which the writers
  // report, instead of ending the program half way.
  std::signal(SIGXFSZ, SIG_IGN);
  spreadsheet::io::RunHelperIfAsked(argc, argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!HasDisplay()) {
    std::fputs("pcmac-desktop: окну нужен графический сеанс (нет DISPLAY или WAYLAND_DISPLAY).\n", stderr);
    return Usage();
  }
  if (args.empty()) return DesktopMain(argv[0]);
  if (args.front() != "--view") return Usage();
  args.erase(args.begin());
  if (!args.empty() && args.front() == "--") args.erase(args.begin());
  if (args.empty()) return Usage();
  spreadsheet::RegisterApplication();
  return results::RunViewer(argv[0], args);
}
