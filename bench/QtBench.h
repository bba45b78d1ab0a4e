#pragma once
// The main of a benchmark of the desktop program: the readers' helper
// process, the embedded application, the offscreen platform and an
// apartment for the main thread, then Run(argc, argv).
#include <QApplication>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "QuietPort.h"
#include "tasks/ConversionTask.h"
#include "platform/automation/Apartment.h"
#include "platform/automation/Registry.h"
#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/Registration.h"
#include "platform/spreadsheet/io/ChildProcess.h"

namespace bench {

template <typename Run>
int QtBenchMain(const char* program, int argc, char** argv, Run run) {
  spreadsheet::io::RunHelperIfAsked(argc, argv);
  spreadsheet::RegisterApplication();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  automation::ApartmentScope apartment;
  return ReportingErrors(program, [&] { return run(argc, argv); });
}

// The application that holds the result of a conversion run headless, as
// the worker leaves it for the workbook window; the report goes beside the
// printout.
inline std::shared_ptr<spreadsheet::Application> ConvertedApplication(const std::string& printout,
                                                                       const std::string& journal) {
  QuietPort port;
  GivenFiles steps(printout, journal);
  RunConversionTask(port, steps, printout + ".bench.AAG");
  return std::static_pointer_cast<spreadsheet::Application>(automation::HeldRunning().back());
}

}  // namespace bench
