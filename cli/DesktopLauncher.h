#pragma once
// The windows are a program of their own, pcmac-desktop, beside pcmac: the
// command line starts without the toolkit and hands over to it when a window
// is asked for.
#include <string>
#include <vector>

// The desktop program in place of this process; returns only when it cannot
// be started, with the exit status (2 without a graphical session).
int StartDesktop();

// The workbook window over saved workbooks, as `pcmac view` opens it; returns
// as StartDesktop does.
int StartViewer(const std::vector<std::string>& files);
