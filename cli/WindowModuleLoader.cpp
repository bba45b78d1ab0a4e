#include "cli/WindowModuleLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "cli/Synopses.h"

namespace {

constexpr const char* kModule = "pcmac-windows.so";

// Whether a graphical session is there for the toolkit to show windows on;
// asked before the module is loaded, since without one the toolkit would
// abort and loading it would be wasted.
bool hasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// The toolkit's libraries (the GL dispatch, OpenMP under a hash library)
// keep thread data in the static TLS block; loaded late with the module,
// they outgrow the small reserve glibc keeps for that, and the module fails
// to load. The program starts itself once more with a larger reserve, set
// through glibc's tunable, before it loads the module; a reserve already set
// is left as it is.
constexpr const char* kStaticTlsTunable = "glibc.rtld.optional_static_tls";
constexpr const char* kStaticTlsReserve = "glibc.rtld.optional_static_tls=16384";

void restartWithStaticTlsReserve() {
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  if (tunables && std::strstr(tunables, kStaticTlsTunable)) return;
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string cmdline((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<char*> argv;
  for (size_t at = 0; at < cmdline.size(); at += std::strlen(cmdline.c_str() + at) + 1)
    argv.push_back(const_cast<char*>(cmdline.c_str() + at));
  if (argv.empty()) return;
  argv.push_back(nullptr);
  std::string value = kStaticTlsReserve;
  if (tunables && *tunables) value = std::string(tunables) + ":" + value;
  ::setenv("GLIBC_TUNABLES", value.c_str(), 1);
  std::fflush(nullptr);
  ::execv("/proc/self/exe", argv.data());
  // Not restarted: loading is tried all the same, and says why it fails.
}

// Beside the program in a build folder; in the private library folder once
// installed. Both are found from the program's own place, never from the
// search path, so no other module of that name is taken in its stead.
std::string modulePath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path dir = error ? std::filesystem::path(".") : self.parent_path();
  if (std::filesystem::is_regular_file(dir / kModule, error)) return (dir / kModule).string();
  return (dir / PCMAC_WINDOW_PART_FROM_PROGRAM / kModule).string();
}

// The module's entry named `name`; null after saying on standard error why
// it could not be had.
void* entry(const char* name) {
  const std::string path = modulePath();
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    std::fprintf(stderr, "pcmac: не удалось загрузить оконную часть программы: %s\n", ::dlerror());
    return nullptr;
  }
  void* found = ::dlsym(module, name);
  if (found == nullptr)
    std::fprintf(stderr, "pcmac: в оконной части программы %s нет %s\n", path.c_str(), name);
  // Left loaded: the toolkit keeps running code of it until the process ends.
  return found;
}

}  // namespace

int RunDesktopModule(int argc, char** argv) {
  if (!hasDisplay()) {
    std::fputs("pcmac: оконной программе нужен графический сеанс (нет DISPLAY или WAYLAND_DISPLAY).\n"
               "Без окна работают команды:\n",
               stderr);
    for (const char* command : synopsis::kWithoutWindow) std::fprintf(stderr, "  %s\n", command);
    std::fputs("Подробнее: pcmac --help\n", stderr);
    return 2;
  }
  restartWithStaticTlsReserve();
  using Entry = int (*)(int, char**);
  const auto run = reinterpret_cast<Entry>(entry("pcmac_desktop_main"));
  return run ? run(argc, argv) : 1;
}

int RunViewerModule(const std::vector<std::string>& files) {
  if (!hasDisplay()) {
    std::fputs("pcmac view: окну нужен графический сеанс (нет DISPLAY или WAYLAND_DISPLAY).\n", stderr);
    return 2;
  }
  restartWithStaticTlsReserve();
  using Entry = int (*)(const std::vector<std::string>*);
  const auto run = reinterpret_cast<Entry>(entry("pcmac_viewer_main"));
  return run ? run(&files) : 1;
}
