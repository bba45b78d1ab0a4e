#pragma once
// How a subcommand ends when its task fails.
#include <functional>

class Progress;
struct SubcommandFiles;

// Runs task inside an automation apartment and returns its exit code; 1 when
// the task ended after telling the user why, or failed: then its message
// goes to standard error, after the progress line (when given) is cleared.
// With files, each is looked at first, and a trouble with one of them is
// told in Russian with its role, before or while the task runs.
int RunTask(Progress* progress, const std::function<int()>& task, const SubcommandFiles* files = nullptr);
