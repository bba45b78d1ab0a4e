#include "cli/DesktopLauncher.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "cli/Synopses.h"

namespace {

constexpr const char* kDesktopProgram = "pcmac-desktop";

// Asked before the toolkit is started, since without a session it would abort.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// Beside this program, in a build folder and once installed alike; never
// from the search path, so no other program of that name is taken instead.
std::string DesktopProgramPath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path dir = error ? std::filesystem::path(".") : self.parent_path();
  return (dir / kDesktopProgram).string();
}

int ExecDesktop(std::vector<std::string> args) {
  const std::string path = DesktopProgramPath();
  args.insert(args.begin(), path);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  ::execv(path.c_str(), argv.data());
  std::fprintf(stderr, "pcmac: не удалось запустить оконную программу %s: %s\n", path.c_str(),
               std::strerror(errno));
  return 1;
}

}  // namespace

int StartDesktop() {
  if (!HasDisplay()) {
    std::fputs("pcmac: оконной программе нужен графический сеанс (нет DISPLAY или WAYLAND_DISPLAY).\n"
               "Без окна работают команды:\n",
               stderr);
    for (const char* command : synopsis::kWithoutWindow) std::fprintf(stderr, "  %s\n", command);
    std::fputs("Подробнее: pcmac --help\n", stderr);
    return 2;
  }
  return ExecDesktop({});
}

int StartViewer(const std::vector<std::string>& files) {
  if (!HasDisplay()) {
    std::fputs("pcmac view: окну нужен графический сеанс (нет DISPLAY или WAYLAND_DISPLAY).\n", stderr);
    return 2;
  }
  // "--" so that a file whose name begins with a dash stays a file.
  std::vector<std::string> args = {"--view", "--"};
  args.insert(args.end(), files.begin(), files.end());
  return ExecDesktop(std::move(args));
}
