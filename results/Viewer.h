#pragma once
// The workbook window on its own, over saved workbooks: `pcmac view`.
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "results/ResultWindow.h"

namespace results {

// A window over an application of its own, with each file opened in it by
// the application's reader; a file that cannot be read is told through
// `prompts` and left out. Its tools ask through `asks`.
std::unique_ptr<ResultWindow> OpenViewer(WorkbookPrompts& prompts, ResultPrompts& asks, const QStringList& files);

// Makes the toolkit's application and runs the window over `files` until it
// is closed. Returns the exit status: 0, or 1 when no file could be opened.
// A graphical session must be there; the calling thread must not be in an
// automation apartment yet; "Excel.Application" must be registered.
int RunViewer(const std::string& program, const std::vector<std::string>& files);

}  // namespace results
