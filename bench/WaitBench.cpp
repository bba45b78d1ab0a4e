// How long the main thread waits on the engine while a second conversion
// runs with the workbook window open over the first one's result.
//
//   bench_wait PRINTOUT JOURNAL
//
// The first conversion runs headless and its result opens in the window on
// the offscreen platform. A second conversion of the same files then runs on
// a worker thread into the same application, as the desktop program's
// second run does, while a 5 ms timer on the main thread scrolls the window
// (which repaints it) and reads the application's workbooks, as the user's
// events would. How late its ticks come, at the latest, is the figure.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScrollBar>
#include <QTimer>
#include <vector>
#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>

#include "BenchSupport.h"
#include "QtBench.h"
#include "QuietPort.h"
#include "tasks/ConversionTask.h"
#include "platform/automation/Apartment.h"
#include "platform/automation/CallForms.h"
#include "results/ResultWindow.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using namespace bench;

int Run(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_wait PRINTOUT JOURNAL\n");
    return 2;
  }
  const std::string report = std::string(argv[1]) + ".bench.AAG";
  auto app = ConvertedApplication(argv[1], argv[2]);
  ScriptedDialogs prompts;
  results::ResultWindow window(app, prompts, prompts);
  window.resize(1000, 640);
  window.ShowWorkbooks();
  window.SelectSheet(0);
  spreadsheet::view::FrozenTableView* view = window.CurrentView();

  // A timer that scrolls the view and reads the workbooks every 5 ms, as
  // the user's events would; how late each tick comes is how long the
  // event loop was kept from it.
  QEventLoop loop;
  std::vector<double> lateMs;
  double longestEngineMs = 0;
  QElapsedTimer sinceTick, engine;
  QTimer tick;
  tick.setInterval(5);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    if (sinceTick.isValid()) lateMs.push_back(std::max(0.0, sinceTick.nsecsElapsed() / 1e6 - 5));
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(static_cast<int>(lateMs.size() * 97 % (bar->maximum() + 1)));
    engine.restart();
    app->Read([](const spreadsheet::AppView& books) { return books.BookCount(); });
    longestEngineMs = std::max(longestEngineMs, engine.nsecsElapsed() / 1e6);
    sinceTick.restart();
  });
  QElapsedTimer run;
  run.start();
  std::thread worker([&] {
    automation::ApartmentScope apartment;
    QuietPort workerPort;
    GivenFiles again(argv[1], argv[2]);
    RunConversionTask(workerPort, again, report);
    QMetaObject::invokeMethod(&loop, [&] { loop.quit(); }, Qt::QueuedConnection);
  });
  tick.start();
  loop.exec();
  tick.stop();
  worker.join();
  const double runMs = run.nsecsElapsed() / 1e6;
  std::sort(lateMs.begin(), lateMs.end());
  const double longest = lateMs.empty() ? 0 : lateMs.back();
  const double p99 = lateMs.empty() ? 0 : lateMs[lateMs.size() * 99 / 100];
  std::printf("bench_wait: %s, a second conversion (%.0f ms) with the window open\n", argv[1], runMs);
  std::printf("  main-thread timer, latest   %7.1f ms   target <= 50 ms   %s   (%zu ticks, 99%% within %.1f ms)\n",
              longest, longest <= 50 ? "met" : "MISSED", lateMs.size(), p99);
  std::printf("  a read of the workbooks, longest %5.1f ms\n", longestEngineMs);
  automation::Call(automation::Value(automation::ObjectPtr(app)), "Quit");
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return bench::QtBenchMain("bench_wait", argc, argv, Run); }
