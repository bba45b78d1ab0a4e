/*
 * Converts the lines and gathers their bytes first, so that the file is written in one call.
 */
#include "output/TextFile.h"

#include "platform/files/AtomicFile.h"
#include "platform/text/Cp1251.h"

void SaveLines(const std::vector<std::string>& utf8Lines, const std::string& path) {
  std::string bytes;
  for (const std::string& line : utf8Lines) {
    bytes += text::Utf8ToCp1251(line);
    bytes += "\r\n";
  }
  files::WriteFileWhole(path, bytes);
}
