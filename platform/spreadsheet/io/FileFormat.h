#pragma once
// Which reader a workbook file needs: by its extension, and by its first
// bytes so that a file whose content is not what its name says is refused.
#include <optional>
#include <string>
#include <string_view>

namespace spreadsheet::io {

enum class FileFormat { Xlsx, Xls, Ods, Csv };
// What the first bytes of a file show.
enum class ContentKind { Zip, Ole2, Text };

// The format an extension names (case-insensitive .xlsx .xlsm .xls .ods
// .csv .txt); nullopt for any other or none.
std::optional<FileFormat> FormatFromExtension(const std::string& path);
// The kind of content that starts with `head` (at least its first 8 bytes).
ContentKind DetectContentKind(std::string_view head);
// A short English name of the format, for messages.
const char* FormatName(FileFormat format);

}  // namespace spreadsheet::io
