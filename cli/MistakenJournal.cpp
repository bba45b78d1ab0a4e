#include "cli/MistakenJournal.h"

#include <fstream>

namespace {

// The address line of a printout's first block lies within its first lines.
constexpr std::streamsize kLookedAt = 16 * 1024;

}  // namespace

bool LooksLikePrintout(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::string head(kLookedAt, '\0');
  file.read(head.data(), kLookedAt);
  head.resize(static_cast<size_t>(file.gcount()));
  return head.find("<DISPPCMAC:LTG=") != std::string::npos;
}
