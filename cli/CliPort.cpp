#include "cli/CliPort.h"

#include <cstdio>

void CliPort::ShowMessage(const std::string& text, const std::string& title, BoxIcon) {
  if (title.empty()) std::fprintf(stderr, "%s\n", text.c_str());
  else std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

void CliPort::Note(const std::string& detail) { std::fprintf(stderr, "  (%s)\n", detail.c_str()); }

void CliPort::Warn(const std::string& notice) {
  std::fprintf(stderr, "pcmac %s: предупреждение: %s\n", command_.c_str(), notice.c_str());
}
