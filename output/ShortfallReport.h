#pragma once
// The shortfall report: its one line, where it lives by default, and
// reading it back.
#include <functional>
#include <optional>
#include <string>

// What the report's place depends on.
struct ReportPlaceInputs {
  std::string executable;                    // the running program's full path
  std::optional<std::string> xdgStateHome;   // $XDG_STATE_HOME; nullopt when unset
  std::string home;                          // $HOME, else the home in the user database
  std::function<bool(const std::string& folder)> writable;  // may this user create files there
};

// The executable's path + ".AAG" when the executable's folder is writable
// (a build tree, a copy in the user's folder). An installed program's folder
// is not, so its report goes to "pcmac.AAG" in the "pcmac" folder of the
// XDG state folder: $XDG_STATE_HOME when it is an absolute path, else
// $HOME/.local/state. Without either, beside the executable all the same,
// where the writer will say it cannot create the file.
std::string ChooseReportPath(const ReportPlaceInputs& in);

// ChooseReportPath, and the state folder made (with its parents, mode 0700)
// when it is chosen and missing. A folder that cannot be made is left for
// the writer to report as "Cannot create file <path>".
std::string PrepareReportPath(const ReportPlaceInputs& in);

// The inputs of the running program: /proc/self/exe, the environment,
// access(2).
ReportPlaceInputs CurrentReportPlaceInputs();

// PrepareReportPath(CurrentReportPlaceInputs()): the one place that the
// desktop worker writes and loads and that `pcmac convert` writes by default.
std::string DefaultReportPath();

// The report's lines as UTF-8, each ended by "\n", as the desktop program
// loads them into its memo and the command line prints them. Throws
// std::runtime_error "Cannot read file <path>".
std::string ReadShortfallReport(const std::string& path);

// Writes the report's line: shortfall is how many more rows the journal has
// than the printout has records. Raises files::FileError when path cannot be
// written.
void SaveShortfallReport(int shortfall, const std::string& path);
