#pragma once
// Where the shortfall report lives by default: the running executable's full
// path with ".AAG" appended.
#include <string>

std::string DefaultReportPath();
