#pragma once
// The desktop's program for a kind of file, as the freedesktop tools know
// it. Starting xdg-open says nothing about whether a program will come, so
// whether one is registered is asked first.
#include <QString>

namespace spreadsheet::view {

// The desktop entry registered for `mimeType` ("calc.desktop"); empty when
// there is none or the desktop's tools are missing.
QString DesktopProgramFor(const QString& mimeType);

// Opens `path` with the program registered for its type; false, with
// nothing started, when none is.
bool OpenWithDesktopProgram(const QString& path);

}  // namespace spreadsheet::view
