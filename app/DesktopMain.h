#pragma once
// The desktop program: the main window and the settings dialog over the
// embedded application, until the main window is closed.
class Dialogs;

// The whole program run, on an application object made by the caller: the
// forms are made, the main window shown, the event loop run; a running
// conversion is stopped before the loop returns; the forms are released,
// then every application the program showed is told to quit. Boxes and
// dialogs go through the one seam. Returns the loop's exit status, or 1
// when making the forms failed (shown in the standard error box).
int RunDesktop(Dialogs& dialogs);

// The program's entry without arguments: the application object, its
// translations, and RunDesktop with the real boxes and dialogs. The toolkit
// is given the program's name and no options.
int DesktopMain(const char* program);

