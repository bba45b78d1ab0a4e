#pragma once
// The main of a benchmark of the desktop program: the readers' helper
// process, the embedded application, the offscreen platform and an
// apartment for the main thread, then run(argc, argv).
#include <QApplication>

#include "BenchSupport.h"
#include "platform/automation/Apartment.h"
#include "platform/spreadsheet/Registration.h"
#include "platform/spreadsheet/io/ChildProcess.h"

namespace bench {

template <typename Run>
int qtBenchMain(const char* program, int argc, char** argv, Run run) {
  spreadsheet::io::runHelperIfAsked(argc, argv);
  spreadsheet::RegisterApplication();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  automation::ApartmentScope apartment;
  return reportingErrors(program, [&] { return run(argc, argv); });
}

}  // namespace bench
