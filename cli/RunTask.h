#pragma once
// How a subcommand ends when its task fails.
#include <functional>

class Progress;

// Runs task inside an automation apartment and returns its exit code; 1 when
// the task ended after telling the user why, or failed: then its message
// goes to standard error, after the progress line (when given) is cleared.
int RunTask(Progress* progress, const std::function<int()>& task);
