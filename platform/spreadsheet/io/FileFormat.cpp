/*
 * Decides a file's format from its extension and, separately, the kind of its content from its
 * first bytes. The functions share no state; comparing the two answers is left to the caller.
 */
#include "platform/spreadsheet/io/FileFormat.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace spreadsheet::io {

std::optional<FileFormat> FormatFromExtension(const std::string& path) {
  // Only the last extension counts, and a name such as ".csv" has none, so it gives nullopt.
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".xlsx" || ext == ".xlsm") return FileFormat::Xlsx;
  if (ext == ".xls") return FileFormat::Xls;
  if (ext == ".ods") return FileFormat::Ods;
  if (ext == ".csv" || ext == ".txt") return FileFormat::Csv;
  return std::nullopt;
}

ContentKind DetectContentKind(std::string_view head) {
  // The second signature is how a zip archive without entries begins.
  if (head.starts_with("PK\x03\x04") || head.starts_with("PK\x05\x06")) return ContentKind::Zip;
  if (head.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return ContentKind::Ole2;
  // Text is the fallback, so a head too short for a signature lands here too.
  return ContentKind::Text;
}

const char* FormatName(FileFormat format) {
  switch (format) {
    case FileFormat::Xlsx: return "an Excel workbook (xlsx)";
    case FileFormat::Xls: return "an Excel 97-2003 workbook (xls)";
    case FileFormat::Ods: return "an OpenDocument spreadsheet (ods)";
    case FileFormat::Csv: return "a text file (csv)";
  }
  return "a workbook";
}

}  // namespace spreadsheet::io
