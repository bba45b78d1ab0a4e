#pragma once
// The desktop program: the main window and the settings dialog over the
// embedded application, until the main window is closed.
int RunDesktop(int argc, char** argv);

class TForm1;
// Applications made from now on tell `form` on its thread when they show
// their workbooks.
void WatchApplications(TForm1& form);
