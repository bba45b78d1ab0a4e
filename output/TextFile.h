#pragma once
// Text files as the system writes them: Windows-1251, CR LF after every line
// (the last included), written whole (files::WriteFileWhole).
#include <string>
#include <vector>

// Raises files::FileError ("Cannot create file <path>: <reason>") when it
// cannot be written.
void SaveLines(const std::vector<std::string>& utf8Lines, const std::string& path);
