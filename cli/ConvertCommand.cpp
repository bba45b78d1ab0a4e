// pcmac convert PRINTOUT JOURNAL OUT.xlsx [--columns N,N,...] [--report FILE]
#include <cstdio>

#include "cli/Commands.h"

int RunConvert(const std::vector<std::string>&) {
  std::fprintf(stderr, "pcmac convert: not built yet\n");
  return 1;
}
