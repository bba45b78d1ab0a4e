// Times the embedded spreadsheet application under the table writer's load:
// 450,000 text cells written one automation call at a time, then SaveAs xlsx.
// Prints its figures; it checks nothing.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "platform/automation/Apartment.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "platform/spreadsheet/Registration.h"

using namespace automation;
using namespace bench;
namespace fs = std::filesystem;

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 45;
constexpr double kTargetSeconds = 1.0;
constexpr double kTargetPeakMb = 200.0;

// The writer's own A1 form: A..Z, then AA..AZ; the table stays within 52 columns.
std::string Address(int row, int column) {
  std::string text;
  if (column > 26) text += static_cast<char>('A' + (column - 1) / 26 - 1);
  text += static_cast<char>('A' + (column - 1) % 26);
  return text + std::to_string(row);
}

// Texts of the shapes a statistics table holds: direction, link, counters.
std::string CellText(int row, int column) {
  if (column == 1) return "АМТС-" + std::to_string(row % 97) + " Бровары";
  if (column == 2) return std::to_string(row % 500) + "-" + std::to_string(row % 63 + 1) + "-" +
                          std::to_string(row % 4);
  const int n = (row * 31 + column * 7) % 23;
  if (n == 0) return "err";
  return n < 18 ? "0" : std::to_string(n * 13);
}

void WriteCell(const Value& app, int row, int column, bool highlight, const std::string& text) {
  Value sheet = ReadByInt(Read(app, "WorkSheets"), "Item", 1);
  Value cell = ReadByInts(sheet, "Cells", row, column);
  WriteText(cell, "NumberFormat", "@");
  WriteText(cell, "Value", text);
  Value range = ReadByText(sheet, "Range", Address(row, column));
  if (!highlight) return;
  WriteInt(Read(range, "Font"), "ColorIndex", 3);
  WriteBool(Read(range, "Font"), "Bold", true);
}

int Run() {
  const fs::path folder = fs::temp_directory_path() / ("pcmac-bench-engine-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "engine.xlsx";

  const double peakBefore = PeakMb();

  ApartmentScope apartment;
  Value app{CreateObject("Excel.Application")};
  Value book = Read(Read(app, "WorkBooks"), "Add");

  auto start = Clock::now();
  double cpuStart = CpuSeconds();
  long cells = 0, highlighted = 0;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const bool highlight = cells % 3 == 2;
      // The text is built per cell, as the table writer builds it.
      WriteCell(app, r + 4, c, highlight, CellText(r + 4, c));
      ++cells;
      highlighted += highlight;
    }
  }
  const double writes = SecondsSince(start);
  const double writesCpu = CpuSeconds() - cpuStart;

  start = Clock::now();
  cpuStart = CpuSeconds();
  CallWithText(book, "SaveAs", file.string());
  const double save = SecondsSince(start);
  const double saveCpu = CpuSeconds() - cpuStart;
  const auto bytes = fs::file_size(file);
  const double peak = PeakMb();

  const long calls = cells * 6 + highlighted * 4;
  std::printf("bench_engine: %ld cells (%d rows x %d columns), %ld highlighted, %ld automation calls\n",
              cells, kRows, kColumns, highlighted, calls);
  // CPU time beside wall time: on a shared machine the wall time includes waiting.
  std::printf("  %-18s %8.3f s  cpu %6.3f s   %6.0f ns/call\n", "writes", writes, writesCpu,
              writes * 1e9 / calls);
  std::printf("  %-18s %8.3f s  cpu %6.3f s   %.1f MB file\n", "save (SaveAs xlsx)", save, saveCpu,
              bytes / 1048576.0);
  std::printf("  %-18s %8.3f s  cpu %6.3f s   target <= %.1f s   ratio %.2f  %s\n", "writes + save",
              writes + save, writesCpu + saveCpu, kTargetSeconds, (writes + save) / kTargetSeconds,
              writes + save <= kTargetSeconds ? "met" : "MISSED");
  std::printf("  %-18s %8.1f MB             target <= %.0f MB   ratio %.2f  %s  (%.1f MB before the engine)\n",
              "peak memory", peak, kTargetPeakMb, peak / kTargetPeakMb,
              peak <= kTargetPeakMb ? "met" : "MISSED", peakBefore);
  // Machine-readable line for bench/run.sh.
  std::printf("RESULT writes=%.3f save=%.3f total=%.3f cpu=%.3f peak_mb=%.1f\n", writes, save,
              writes + save, writesCpu + saveCpu, peak);

  Call(book, "Close");
  std::error_code ec;
  fs::remove_all(folder, ec);
  return 0;
}

}  // namespace

int main() {
  spreadsheet::RegisterApplication();
  return ReportingErrors("bench_engine", Run);
}
