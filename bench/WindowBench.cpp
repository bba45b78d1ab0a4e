// The workbook window over a large result: how long it takes to open, how
// long a scroll step takes to paint, and how much memory it adds to the
// model's.
//
//   bench_window PRINTOUT JOURNAL
//
// The conversion runs headless first; its shown application is then opened
// in the window on the offscreen platform.
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "BenchSupport.h"
#include "QtBench.h"
#include "platform/automation/CallForms.h"
#include "results/ResultWindow.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using namespace bench;

// Resident memory now, not the peak: the model is already there.
double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

int Run(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_window PRINTOUT JOURNAL\n");
    return 2;
  }
  auto app = ConvertedApplication(argv[1], argv[2]);
  const size_t cells = app->Read([](const spreadsheet::AppView& view) {
    size_t n = 0;
    for (const auto& sheet : view.GetBook(0).Sheets()) n += sheet->CellCount();
    return n;
  });
  QApplication::processEvents();
  const double before = ResidentMb();

  ScriptedDialogs prompts;
  QElapsedTimer clock;
  clock.start();
  results::ResultWindow window(app, prompts, prompts);
  window.ShowWorkbooks();
  window.CurrentView()->grab();  // painted whether or not a screen shows it
  const double openMs = clock.nsecsElapsed() / 1e6;
  const double after = ResidentMb();

  // Page by page through the first sheet, each step painted at once.
  window.SelectSheet(0);
  spreadsheet::view::FrozenTableView* view = window.CurrentView();
  double worstMs = 0, totalMs = 0;
  int steps_ = 0;
  QScrollBar* bar = view->verticalScrollBar();
  for (int value = 0; value <= bar->maximum(); value += std::max(1, bar->pageStep()), ++steps_) {
    clock.restart();
    bar->setValue(value);
    view->grab();
    const double ms = clock.nsecsElapsed() / 1e6;
    worstMs = std::max(worstMs, ms);
    totalMs += ms;
  }
  std::printf("bench_window: %s, %zu cells in two sheets\n", argv[1], cells);
  std::printf("  open and first paint        %7.1f ms   target <= 500 ms  %s\n", openMs,
              openMs <= 500 ? "met" : "MISSED");
  std::printf("  scroll step, slowest        %7.1f ms   (%d steps, %.1f ms on average)\n", worstMs, steps_,
              totalMs / std::max(steps_, 1));
  std::printf("  memory beyond the model     %7.1f MB   target <= 20 MB   %s\n", after - before,
              after - before <= 20 ? "met" : "MISSED");
  automation::Call(automation::Value(automation::ObjectPtr(app)), "Quit");
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return bench::QtBenchMain("bench_window", argc, argv, Run); }
