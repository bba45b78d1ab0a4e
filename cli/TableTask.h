#pragma once
// Running a task that fills the statistics workbook from two given files on
// the command line: progress on a terminal, the workbook saved as soon as it
// is complete.
#include <functional>
#include <string>
#include <vector>

#include "cli/FileRoles.h"
#include "cli/Progress.h"
#include "tasks/ConversionTask.h"

struct TableFiles {
  std::string printout;
  std::string journal;
  std::string out;  // where the workbook is saved
  ColumnSelections columns;
  std::string label;  // names the run on the progress line
  // The subcommand that warns when the printout holds few of the journal's
  // links; empty for none.
  std::string coverageWarning;
  // Every file the subcommand reads and writes, with its role.
  SubcommandFiles roles;
  // A trend's printouts, read one after another; empty for one printout.
  std::vector<std::string> printouts{};
};

// The task itself, given the port and the steps to run it with; returns the
// exit code.
using TableTaskBody = std::function<int(UserPort& port, ConversionSteps& steps, Progress& progress)>;

// Runs body through RunTask with a port whose boxes clear the progress line
// and steps that give the two files, count the progress from the printout's
// records and save the workbook in TableWritten.
int RunTableTask(const TableFiles& files, const TableTaskBody& body);
