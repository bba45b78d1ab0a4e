#pragma once
// The command-file task, as the desktop program's start button and the
// command line both run it.
#include <string>

#include "excel/UserPort.h"

// A new connection, StartExcel, WriteCommandFile; the workbook StartExcel
// added is closed and the connection released at the end, whatever happens.
// The calling thread must be inside an automation apartment.
void RunCommandFileTask(UserPort& port, const std::string& journalFile);
