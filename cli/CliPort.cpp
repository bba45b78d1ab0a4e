/*
 * Prints the port's boxes, notes and warnings as lines on standard error, which leaves standard
 * output to a command's results. The two overrides for trouble with a book word their line from
 * the role list when the port was given one, and otherwise fall back to UserPort's own handling.
 */
#include "cli/CliPort.h"

#include <cstdio>

#include "cli/JournalTrouble.h"

// The icon is ignored, so an error and a plain notice look alike here; an empty title drops the
// colon with it.
void CliPort::ShowMessage(const std::string& text, const std::string& title, BoxIcon) {
  if (title.empty()) std::fprintf(stderr, "%s\n", text.c_str());
  else std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

void CliPort::Note(const std::string& detail) { std::fprintf(stderr, "  (%s)\n", detail.c_str()); }

void CliPort::Warn(const std::string& notice) {
  std::fprintf(stderr, "pcmac %s: предупреждение: %s\n", command_.c_str(), notice.c_str());
}

void CliPort::WorkbookNotOpened(const std::string& path, const std::string& reason) {
  if (!files_) return UserPort::WorkbookNotOpened(path, reason);
  std::fprintf(stderr, "%s\n", WorkbookTroubleLine(*files_, path, reason).c_str());
  Note(reason);
}

void CliPort::JournalCellRefused(const std::string& path, const std::string& cell, const std::string& meaning) {
  if (!files_) return UserPort::JournalCellRefused(path, cell, meaning);
  std::fprintf(stderr, "%s\n", JournalCellLine(*files_, path, cell, meaning).c_str());
}
