#pragma once
// Where the shortfall report lives by default: the running executable's full
// path with ".AAG" appended; and reading it back.
#include <string>

std::string DefaultReportPath();

// The report's lines as UTF-8, each ended by "\n", as the desktop program
// loads them into its memo and the command line prints them. Throws
// std::runtime_error "Cannot read file <path>".
std::string ReadShortfallReport(const std::string& path);
