// The one-line report of how many more rows the journal has than the
// printout has records.
#include "output/ShortfallReport.h"

#include <unistd.h>

#include <climits>

#include "excel/Excel_Class.h"
#include "model/IntText.h"
#include "output/TextFile.h"

std::string DefaultReportPath() {
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  std::string exe = length > 0 ? std::string(buffer, static_cast<size_t>(length)) : "pcmac";
  return exe + ".AAG";
}

void Excel_Class::WriteShortfallReport() {
  const int shortfall = Links->Count() - Points->Count();
  SaveLines({"В команднике не хватает " + IntToStr(shortfall) + "  колл-ва записей"},
            ReportPath.empty() ? DefaultReportPath() : ReportPath);
}
