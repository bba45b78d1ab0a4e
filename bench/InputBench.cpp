// The input steps of a conversion alone, for counting their instructions:
// the printout's parse and the journal's opening (Workbooks.Open), nothing
// else, so that callgrind can count each without running the rest.
//
//   bench_input PRINTOUT JOURNAL
//
// bench/run.sh runs it under callgrind with --toggle-collect on each step.
#include <cstdio>
#include <string>

#include "BenchSupport.h"
#include "QuietPort.h"
#include "excel/Excel_Class.h"
#include "platform/automation/Apartment.h"
#include "platform/spreadsheet/Registration.h"
#include "platform/spreadsheet/io/ChildProcess.h"

namespace {

int Run(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_input PRINTOUT JOURNAL\n");
    return 2;
  }
  bench::QuietPort port;
  automation::ApartmentScope apartment;
  Excel_Class excel(port);
  excel.StartExcel();
  excel.ParsePrintout(argv[1]);
  if (!excel.OpenWorkbook(argv[2])) return 1;
  std::printf("bench_input: %d records parsed, journal opened\n", excel.Points->Count());
  excel.CloseWorkbooks();
  excel.CloseOwnWorkbooks();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  spreadsheet::io::RunHelperIfAsked(argc, argv);
  spreadsheet::RegisterApplication();
  return bench::ReportingErrors("bench_input", [&] { return Run(argc, argv); });
}
