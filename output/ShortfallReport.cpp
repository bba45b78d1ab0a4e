// The one-line report of how many more rows the journal has than the
// printout has records.
#include "output/ShortfallReport.h"

#include <unistd.h>

#include <climits>
#include <stdexcept>

#include "excel/Excel_Class.h"
#include "model/IntText.h"
#include "output/TextFile.h"
#include "platform/files/ReadFile.h"
#include "platform/text/Cp1251.h"

std::string DefaultReportPath() {
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  std::string exe = length > 0 ? std::string(buffer, static_cast<size_t>(length)) : "pcmac";
  return exe + ".AAG";
}

std::string ReadShortfallReport(const std::string& path) {
  std::string bytes;
  try {
    bytes = files::readWholeFile(path, files::kNoSizeCap);
  } catch (const files::ReadError&) {
    throw std::runtime_error("Cannot read file " + path);
  }
  std::string text = text::cp1251ToUtf8(bytes);
  std::erase(text, '\r');
  return text;
}

void Excel_Class::WriteShortfallReport() {
  const int shortfall = Links->Count() - Points->Count();
  SaveLines({"В команднике не хватает " + IntToStr(shortfall) + "  колл-ва записей"},
            ReportPath.empty() ? DefaultReportPath() : ReportPath);
}
