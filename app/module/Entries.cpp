// The entries of the module that shows windows, which the program loads when
// a window is asked for.
#include <string>
#include <vector>

#include "app/DesktopMain.h"
#include "platform/spreadsheet/Registration.h"
#include "results/Viewer.h"

#define PCMAC_ENTRY extern "C" __attribute__((visibility("default")))

PCMAC_ENTRY int pcmac_desktop_main(int argc, char** argv) { return DesktopMain(argc, argv); }

// Both sides are built from one tree with one compiler, so a vector may cross.
PCMAC_ENTRY int pcmac_viewer_main(const std::vector<std::string>* files) {
  spreadsheet::RegisterApplication();
  return results::RunViewer("pcmac", *files);
}
