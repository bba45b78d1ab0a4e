/*
 * Builds titles from file names in two passes, counting the names first and then adding the local
 * modification time to those counted at least twice.
 */
#include "model/PrintoutTitles.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <map>

namespace {

std::string ModificationTime(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return {};
  std::tm local{};
  localtime_r(&info.st_mtime, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

}  // namespace

std::vector<std::string> PrintoutTitles(const std::vector<std::string>& paths) {
  std::vector<std::string> titles;
  std::map<std::string, int> uses;
  for (const std::string& path : paths) {
    titles.push_back(std::filesystem::path(path).filename().string());
    ++uses[titles.back()];
  }
  // The suffix needs complete counts: the first of two equal names looks unique until the second
  // is counted.
  for (size_t i = 0; i < titles.size(); ++i) {
    if (uses[titles[i]] < 2) continue;
    titles[i] += " (";
    titles[i] += ModificationTime(paths[i]);
    titles[i] += ")";
  }
  return titles;
}
