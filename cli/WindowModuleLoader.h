#pragma once
// The part of the program that shows windows: the desktop program and the
// workbook window. It is a module of its own, loaded only when a window is
// asked for, so that the command line starts without the toolkit and its
// libraries.
#include <string>
#include <vector>

// The desktop program, from the program's entry; the process exit status.
int RunDesktopModule(int argc, char** argv);

// The workbook window over saved workbooks, as `pcmac view` opens it.
int RunViewerModule(const std::vector<std::string>& files);
