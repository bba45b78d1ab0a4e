// The conversion through the desktop worker against the same steps run
// headless, side by side in one process, and how long the main window's
// event loop is kept from running meanwhile. Neither run saves the table.
//
//   bench_desktop PRINTOUT JOURNAL
//
// Prints the fastest of three runs of each, the ratio, the longest gap
// between the ticks of a 5 ms timer on the main thread during the worker's
// run, how soon the bar first moves after the start button, and how soon the
// window is gone when it is closed while the table is being written.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <thread>

#include "BenchSupport.h"
#include "QtBench.h"
#include "QuietPort.h"
#include "app/Unit2.h"
#include "app/main.h"
#include "tasks/ConversionTask.h"
#include "excel/Excel_Class.h"
#include "excel/HeldApplications.h"
#include "platform/automation/CallForms.h"
#include "tests/support/Engine.h"
#include "platform/automation/Registry.h"
#include "platform/spreadsheet/Registration.h"
#include "tests/support/ScriptedDialogs.h"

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
    seconds = SecondsSince(start);
  });
  worker.join();
  QuitHeldApplications();
  return seconds;
}

struct DesktopRun {
  double seconds = 0;
  double longestGapMs = 0;
  double firstTickMs = 0;
};

DesktopRun Desktop(const QString& printout, const QString& journal) {
  ScriptedDialogs dialogs;
  TForm2 form2;
  TForm1 form1(dialogs, form2);
  form2.CheckBox(1)->setChecked(false);
  dialogs.files = {printout, journal};
  DesktopRun run;
  QElapsedTimer sinceStart;
  QObject::connect(form1.findChild<QProgressBar*>("ProgressBar1"), &QProgressBar::valueChanged, [&] {
    if (run.firstTickMs == 0) run.firstTickMs = sinceStart.nsecsElapsed() / 1e6;
  });
  QElapsedTimer sinceTick;
  QTimer ticks;
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    run.longestGapMs = std::max(run.longestGapMs, sinceTick.nsecsElapsed() / 1e6);
    sinceTick.restart();
  });
  QEventLoop loop;
  QObject::connect(&form1, &TForm1::ConversionEnded, &loop, &QEventLoop::quit);
  const auto start = Clock::now();
  sinceTick.start();
  ticks.start(5);
  sinceStart.start();
  form1.BitBtn1Click();
  loop.exec();
  run.seconds = SecondsSince(start);
  ticks.stop();
  QuitHeldApplications();
  return run;
}

// The window closed once the first row of links is in the table: the time
// from the close to the window gone, the run stopped.
double CloseDuringTable(const QString& printout, const QString& journal) {
  ScriptedDialogs dialogs;
  TForm2 form2;
  TForm1 form1(dialogs, form2);
  form2.CheckBox(1)->setChecked(false);
  dialogs.files = {printout, journal};
  form1.show();
  QElapsedTimer sinceClose;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!TableHasBegun()) return;
    watch.stop();
    sinceClose.start();
    form1.close();
  });
  QEventLoop loop;
  QObject::connect(&form1, &TForm1::ConversionEnded, &loop, &QEventLoop::quit);
  watch.start(2);
  form1.BitBtn1Click();
  loop.exec();
  const double ms = sinceClose.isValid() && !form1.isVisible() ? sinceClose.nsecsElapsed() / 1e6 : -1;
  QuitHeldApplications();
  return ms;
}

int Run(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_desktop PRINTOUT JOURNAL\n");
    return 2;
  }
  const std::string report = std::string(argv[1]) + ".bench.AAG";
  const QString printout = QString::fromLocal8Bit(argv[1]), journal = QString::fromLocal8Bit(argv[2]);
  double headless = 1e9, desktop = 1e9, gap = 0, firstTick = 0, close = 0;
  for (int i = 0; i < 3; ++i) {
    headless = std::min(headless, Headless(argv[1], argv[2], report));
    const DesktopRun run = Desktop(printout, journal);
    desktop = std::min(desktop, run.seconds);
    gap = std::max(gap, run.longestGapMs);
    firstTick = std::max(firstTick, run.firstTickMs);
    const double closed = CloseDuringTable(printout, journal);
    close = closed < 0 || close < 0 ? -1 : std::max(close, closed);
  }
  std::printf("bench_desktop: %s\n", argv[1]);
  std::printf("  headless steps (no save)     %7.3f s\n", headless);
  std::printf("  desktop worker (no save)     %7.3f s   %.2f x headless   target <= 1.20 x  %s\n",
              desktop, desktop / headless, desktop <= 1.2 * headless ? "met" : "MISSED");
  std::printf("  longest event-loop gap       %7.1f ms                       target <= 50 ms   %s\n",
              gap, gap <= 50 ? "met" : "MISSED");
  std::printf("  first step of the bar        %7.1f ms after the start button   target <= 500 ms  %s\n",
              firstTick, firstTick <= 500 ? "met" : "MISSED");
  if (close < 0)
    std::printf("  closed during the table      (the table was done before the close landed)\n");
  else
    std::printf("  closed during the table      %7.1f ms to the window gone       target <= 2000 ms %s\n",
                close, close <= 2000 ? "met" : "MISSED");
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return bench::QtBenchMain("bench_desktop", argc, argv, Run); }
