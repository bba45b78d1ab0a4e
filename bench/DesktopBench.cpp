// The conversion through the desktop worker against the same steps run
// headless, side by side in one process, and how long the main window's
// event loop is kept from running meanwhile. Neither run saves the table.
//
//   bench_desktop PRINTOUT JOURNAL
//
// Prints the fastest of three runs of each, the ratio, and the longest gap
// between the ticks of a 5 ms timer on the main thread during the worker's run.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <thread>

#include "BenchSupport.h"
#include "QtBench.h"
#include "QuietPort.h"
#include "app/Unit2.h"
#include "app/main.h"
#include "excel/ConversionTask.h"
#include "excel/Excel_Class.h"
#include "excel/HeldApplications.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "tests/app/ScriptedDialogs.h"

namespace {

using namespace bench;

double Headless(const std::string& printout, const std::string& journal, const std::string& report) {
  double seconds = 0;
  std::thread worker([&] {
    automation::ApartmentScope apartment;
    QuietPort port;
    GivenFiles steps(printout, journal);
    const auto start = Clock::now();
    RunConversionTask(port, steps, report);
    seconds = secondsSince(start);
  });
  worker.join();
  QuitHeldApplications();
  return seconds;
}

struct DesktopRun {
  double seconds = 0;
  double longestGapMs = 0;
};

DesktopRun Desktop(const QString& printout, const QString& journal) {
  ScriptedDialogs dialogs;
  TForm2 form2;
  TForm1 form1(dialogs, dialogs, form2);
  form2.checkBox(1)->setChecked(false);
  dialogs.files = {printout, journal};
  DesktopRun run;
  QElapsedTimer sinceTick;
  QTimer ticks;
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    run.longestGapMs = std::max(run.longestGapMs, sinceTick.nsecsElapsed() / 1e6);
    sinceTick.restart();
  });
  QEventLoop loop;
  QObject::connect(&form1, &TForm1::conversionEnded, &loop, &QEventLoop::quit);
  const auto start = Clock::now();
  sinceTick.start();
  ticks.start(5);
  form1.BitBtn1Click();
  loop.exec();
  run.seconds = secondsSince(start);
  ticks.stop();
  QuitHeldApplications();
  return run;
}

int Run(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_desktop PRINTOUT JOURNAL\n");
    return 2;
  }
  const std::string report = std::string(argv[1]) + ".bench.AAG";
  double headless = 1e9, desktop = 1e9, gap = 0;
  for (int i = 0; i < 3; ++i) {
    headless = std::min(headless, Headless(argv[1], argv[2], report));
    const DesktopRun run = Desktop(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    desktop = std::min(desktop, run.seconds);
    gap = std::max(gap, run.longestGapMs);
  }
  std::printf("bench_desktop: %s\n", argv[1]);
  std::printf("  headless steps (no save)     %7.3f s\n", headless);
  std::printf("  desktop worker (no save)     %7.3f s   %.2f x headless   target <= 1.20 x  %s\n",
              desktop, desktop / headless, desktop <= 1.2 * headless ? "met" : "MISSED");
  std::printf("  longest event-loop gap       %7.1f ms                       target <= 50 ms   %s\n",
              gap, gap <= 50 ? "met" : "MISSED");
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return bench::qtBenchMain("bench_desktop", argc, argv, Run); }
