// The one-line report of how many more rows the journal has than the
// printout has records.
#include "output/ShortfallReport.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "model/IntText.h"
#include "output/TextFile.h"
#include "platform/files/ReadFile.h"
#include "platform/text/Cp1251.h"

namespace {

namespace fs = std::filesystem;

fs::path ExecutableFolder(const std::string& executable) {
  const fs::path folder = fs::path(executable).parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// The state folder's report, or nullopt when there is no home to put it in.
std::optional<fs::path> StateReportPath(const ReportPlaceInputs& in) {
  // A relative XDG path is invalid and ignored, as the XDG base directory rules say.
  if (in.xdgStateHome && fs::path(*in.xdgStateHome).is_absolute())
    return fs::path(*in.xdgStateHome) / "pcmac" / "pcmac.AAG";
  if (in.home.empty()) return std::nullopt;
  return fs::path(in.home) / ".local/state" / "pcmac" / "pcmac.AAG";
}

}  // namespace

std::string ChooseReportPath(const ReportPlaceInputs& in) {
  if (!in.writable(ExecutableFolder(in.executable).string()))
    if (const auto state = StateReportPath(in)) return state->string();
  return in.executable + ".AAG";
}

std::string PrepareReportPath(const ReportPlaceInputs& in) {
  const std::string path = ChooseReportPath(in);
  if (path == in.executable + ".AAG") return path;
  // Folder by folder, so that every new one gets 0700 and an existing one
  // keeps its mode.
  fs::path made;
  for (const fs::path& part : fs::path(path).parent_path()) {
    made /= part;
    if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) break;
  }
  return path;
}

ReportPlaceInputs CurrentReportPlaceInputs() {
  ReportPlaceInputs in;
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  in.executable = length > 0 ? std::string(buffer, static_cast<size_t>(length)) : "pcmac";
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) in.xdgStateHome = state;
  if (const char* home = std::getenv("HOME"); home && *home) {
    in.home = home;
  } else {
    passwd entry{}, *user = nullptr;
    char text[4096];
    if (getpwuid_r(getuid(), &entry, text, sizeof text, &user) == 0 && user && user->pw_dir)
      in.home = user->pw_dir;
  }
  in.writable = [](const std::string& folder) { return access(folder.c_str(), W_OK | X_OK) == 0; };
  return in;
}

std::string DefaultReportPath() { return PrepareReportPath(CurrentReportPlaceInputs()); }

std::string ReadShortfallReport(const std::string& path) {
  std::string bytes;
  try {
    bytes = files::ReadWholeFile(path, files::kNoSizeCap);
  } catch (const files::ReadError&) {
    throw std::runtime_error("Cannot read file " + path);
  }
  std::string text = text::Cp1251ToUtf8(bytes);
  std::erase(text, '\r');
  return text;
}

void SaveShortfallReport(int shortfall, const std::string& path) {
  SaveLines({"В команднике не хватает " + IntToStr(shortfall) + "  колл-ва записей"}, path);
}
