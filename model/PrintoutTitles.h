#pragma once
// What a printout is called at the head of its column: its file's name.
// The exchange writes the same name every time, so names that would repeat
// each get the file's date and time.
#include <string>
#include <vector>

// One title per path, in their order: the name without its folder, and
// " (2026-12-16 08:30)", the file's local modification time, on every name
// that two paths share.
std::vector<std::string> PrintoutTitles(const std::vector<std::string>& paths);
