// pcmac missing PRINTOUT JOURNAL
#include <cstdio>
#include <string>

#include "cli/Arguments.h"
#include "cli/CliPort.h"
#include "cli/Commands.h"
#include "cli/TaskFailures.h"
#include "excel/MissingLinksTask.h"
#include "model/LinkKey.h"

namespace {

const char* const kSynopsis = "pcmac missing РАСПЕЧАТКА ЖУРНАЛ";

// A journal's direction may hold tabs and line breaks; a finding stays one line.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return text;
}

void PrintFinding(const char* source, const Small_tApoint& link) {
  std::printf("%s\t%s\t%s\n", source, LinkText(KeyOf(link)).c_str(), OneLine(link.Direction).c_str());
}

}  // namespace

int RunMissing(const std::vector<std::string>& args) {
  const std::optional<std::vector<std::string>> files = ParsedOrExplained("missing", kSynopsis, [&] {
    std::vector<std::string> positional = ReadArguments(args, {});
    if (positional.size() != 2) throw UsageError("нужны два файла: РАСПЕЧАТКА ЖУРНАЛ");
    return positional;
  });
  if (!files) return 2;
  CliPort port(std::nullopt, ColumnSelections{});
  GivenFiles steps((*files)[0], (*files)[1]);
  return RunTask(nullptr, [&] {
    const std::optional<MissingLinks> found = RunMissingLinksTask(port, steps);
    if (!found) return 1;
    for (const Small_tApoint& link : found->notPrinted) PrintFinding("журнал", link);
    for (const Small_tApoint& link : found->notInJournal) PrintFinding("распечатка", link);
    std::fflush(stdout);
    std::fprintf(stderr, "Нет в распечатке: %zu, нет в журнале: %zu, нечитаемых адресов в распечатке: %d\n",
                 found->notPrinted.size(), found->notInJournal.size(), found->unreadable);
    return 0;
  });
}
