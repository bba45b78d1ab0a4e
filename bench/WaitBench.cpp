// How long the main thread waits on the engine while a second conversion
// runs with the workbook window open over the first one's result.
//
//   bench_wait PRINTOUT JOURNAL
//
// The first conversion runs headless and its result opens in the window on
// the offscreen platform. A second conversion of the same files then runs on
// a worker thread into the same application, as the desktop program's
// second run does, while the main thread repaints the window and reads the
// application's workbooks over and over, as its event loop would. Each of
// those rounds is timed, and the read alone; the longest are the figures.
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "BenchSupport.h"
#include "QtBench.h"
#include "QuietPort.h"
#include "excel/ConversionTask.h"
#include "platform/automation/Apartment.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "platform/spreadsheet/view/WorkbookWindow.h"
#include "tests/app/ScriptedDialogs.h"

namespace {

using namespace bench;

int Run(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_wait PRINTOUT JOURNAL\n");
    return 2;
  }
  const std::string report = std::string(argv[1]) + ".bench.AAG";
  QuietPort port;
  GivenFiles steps(argv[1], argv[2]);
  RunConversionTask(port, steps, report);
  auto app = std::static_pointer_cast<spreadsheet::Application>(automation::HeldRunning().back());
  ScriptedDialogs prompts;
  spreadsheet::view::WorkbookWindow window(app, prompts);
  window.resize(1000, 640);
  window.ShowWorkbooks();
  window.SelectSheet(0);
  spreadsheet::view::FrozenTableView* view = window.CurrentView();

  std::atomic<bool> done{false};
  QElapsedTimer run;
  run.start();
  std::thread worker([&] {
    automation::ApartmentScope apartment;
    QuietPort workerPort;
    GivenFiles again(argv[1], argv[2]);
    RunConversionTask(workerPort, again, report);
    done = true;
  });
  double longestMs = 0, totalMs = 0, longestEngineMs = 0;
  long rounds = 0;
  QElapsedTimer clock, engine;
  while (!done) {
    clock.restart();
    view->verticalScrollBar()->setValue(static_cast<int>(rounds * 97 % (view->verticalScrollBar()->maximum() + 1)));
    view->grab();  // painted whether or not a screen shows it
    engine.restart();
    app->read([](const spreadsheet::AppView& books) { return books.bookCount(); });
    longestEngineMs = std::max(longestEngineMs, engine.nsecsElapsed() / 1e6);
    const double ms = clock.nsecsElapsed() / 1e6;
    longestMs = std::max(longestMs, ms);
    totalMs += ms;
    ++rounds;
  }
  worker.join();
  const double runMs = run.nsecsElapsed() / 1e6;
  std::printf("bench_wait: %s, a second conversion (%.0f ms) with the window open\n", argv[1], runMs);
  std::printf("  main thread, longest round  %7.1f ms   target <= 50 ms   %s   (%ld rounds of a repaint and a read"
              " of the workbooks, %.2f ms on average)\n",
              longestMs, longestMs <= 50 ? "met" : "MISSED", rounds, totalMs / std::max(rounds, 1L));
  std::printf("  of which waiting on the engine %5.1f ms at the longest\n", longestEngineMs);
  automation::Call(automation::Value(automation::ObjectPtr(app)), "Quit");
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return bench::qtBenchMain("bench_wait", argc, argv, Run); }
