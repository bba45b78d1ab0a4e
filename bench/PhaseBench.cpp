// Where the time of a conversion goes: runs the conversion's steps one by one
// on a connection, as the conversion task orders them, and prints the time of
// each step and the peak memory reached by its end.
//
//   bench_phases PRINTOUT JOURNAL OUT.xlsx
//
// The journal's share is split by running, afterwards and on fresh
// connections, the workbook open alone and the journal read alone.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "QuietPort.h"
#include "excel/Excel_Class.h"
#include "excel/UserPort.h"
#include "platform/automation/Apartment.h"
#include "platform/automation/CallForms.h"
#include "platform/spreadsheet/Registration.h"
#include "platform/spreadsheet/io/ChildProcess.h"

namespace {

using namespace bench;

class Phases {
 public:
  template <typename Step>
  void Run(const char* name, Step step) {
    const auto start = Clock::now();
    const double cpuStart = CpuSeconds();
    step();
    const double seconds = SecondsSince(start);
    const double cpu = CpuSeconds() - cpuStart;
    total_ += seconds;
    cpuTotal_ += cpu;
    std::printf("  %-34s %8.3f s  cpu %7.3f s   peak so far %7.1f MB\n", name, seconds, cpu, PeakMb());
    std::fflush(stdout);
  }
  double Total() const { return total_; }
  double CpuTotal() const { return cpuTotal_; }

 private:
  double total_ = 0;
  double cpuTotal_ = 0;
};

int Run(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_phases PRINTOUT JOURNAL OUT.xlsx\n");
    return 2;
  }
  const std::string printout = argv[1], journal = argv[2], out = argv[3];
  const std::string report = out + ".AAG";
  QuietPort port;
  automation::ApartmentScope apartment;
  Phases phases;
  std::printf("bench_phases: %s, %s\n", printout.c_str(), journal.c_str());
  {
    Excel_Class excel(port);
    excel.ReportPath = report;
    phases.Run("StartExcel", [&] { excel.StartExcel(); });
    phases.Run("ParsePrintout", [&] { excel.ParsePrintout(printout); });
    phases.Run("FreezeHeader", [&] { excel.FreezeHeader("C4"); });
    phases.Run("MatchJournal (open, read, match)", [&] { excel.MatchJournal(journal); });
    phases.Run("CloseWorkbooks", [&] { excel.CloseWorkbooks(); });
    phases.Run("WriteTable", [&] { excel.WriteTable(); });
    phases.Run("SaveAs", [&] { automation::CallWithText(excel.Book, "SaveAs", out); });
    phases.Run("WriteShortfallReport", [&] { excel.WriteShortfallReport(); });
    std::printf("  %-34s %8.3f s  cpu %7.3f s   %d records, %d journal rows\n", "sum", phases.Total(),
                phases.CpuTotal(), excel.Points->Count(), excel.Links->Count());
    excel.CloseOwnWorkbooks();
  }
  std::printf(" of the journal step:\n");
  Phases parts;
  {
    Excel_Class excel(port);
    excel.StartExcel();
    parts.Run("open the workbook alone", [&] { excel.OpenWorkbook(journal); });
    excel.CloseWorkbooks();
    excel.CloseOwnWorkbooks();
  }
  {
    Excel_Class excel(port);
    excel.StartExcel();
    parts.Run("ReadJournal (open + cell reads)", [&] { excel.ReadJournal(journal); });
    excel.CloseWorkbooks();
    excel.CloseOwnWorkbooks();
  }
  std::error_code ec;
  std::filesystem::remove(report, ec);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  spreadsheet::io::RunHelperIfAsked(argc, argv);
  spreadsheet::RegisterApplication();
  return bench::ReportingErrors("bench_phases", [&] { return Run(argc, argv); });
}
