// pcmac commands JOURNAL OUT
#include <cstdio>
#include <exception>

#include "cli/CliPort.h"
#include "cli/Commands.h"
#include "excel/CommandFileTask.h"
#include "excel/Excel_Class.h"
#include "platform/automation/Apartment.h"

int RunCommands(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    PrintUsage(true);
    return 2;
  }
  ColumnSelections none{};
  CliPort port(args[1], none);
  automation::ApartmentScope apartment;
  try {
    RunCommandFileTask(port, args[0]);
    return 0;
  } catch (const TaskEnded&) {
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
