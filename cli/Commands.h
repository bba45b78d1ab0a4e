#pragma once
// The subcommands of the command line. Each returns the process exit code:
// 0 done, 1 failed (the reason already on standard error), 2 bad usage.
#include <string>
#include <vector>

// The arguments after the program's name: a subcommand and its arguments, or
// --help, --version.
int RunCommandLine(std::vector<std::string> args);
int RunCommands(const std::vector<std::string>& args);
int RunConvert(const std::vector<std::string>& args);
int RunMissing(const std::vector<std::string>& args);
int RunCompare(const std::vector<std::string>& args);
int RunTrend(const std::vector<std::string>& args);
// The workbook window over saved workbooks.
int RunView(const std::vector<std::string>& args);
void PrintUsage(bool toStderr);
// `pcmac convert --help`: the subcommand's synopsis and text from the usage,
// then the check box numbers --columns takes with their columns' titles.
void PrintColumnsHelp(const char* synopsis);
// Whether args ask for the help alone.
bool AsksForHelp(const std::vector<std::string>& args);
