#pragma once
// Installs the embedded application as the server of "Excel.Application".
// The automation layer knows no server of its own: each program's entry
// installs this one.
#include "platform/automation/Registry.h"
#include "platform/spreadsheet/Application.h"

namespace spreadsheet {

constexpr const char* kProgId = "Excel.Application";

// Every application made from now on tells `observer` when it is shown or
// hidden. Returns the factory it replaced.
automation::Factory RegisterApplication(Application::VisibilityObserver observer = {});

}  // namespace spreadsheet
