// Sorting a large result in the workbook window: how long a click on the
// "Σ" title takes until the sheet is painted in its new order (the worst
// links first, then the best, then the file's order again), and the same
// for a counter column and for the LTG.
//
//   bench_sort PRINTOUT JOURNAL
//
// The conversion runs headless first; its shown application is then opened
// in the window on the offscreen platform, at a size a screen would give it.
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <string>

#include "BenchSupport.h"
#include "QtBench.h"
#include "platform/automation/CallForms.h"
#include "results/ResultWindow.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using namespace bench;

// A click on the column's title, as the user gives it, until the view is painted.
double ClickAndPaintMs(spreadsheet::view::FrozenTableView* view, int column) {
  view->scrollTo(view->model()->index(view->FrozenRows(), column));
  QApplication::processEvents();
  QHeaderView* titles = view->horizontalHeader();
  const QPoint at(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2, titles->height() / 2);
  QElapsedTimer clock;
  clock.start();
  QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, at);
  view->grab();  // painted whether or not a screen shows it
  return clock.nsecsElapsed() / 1e6;
}

int Run(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_sort PRINTOUT JOURNAL\n");
    return 2;
  }
  auto app = ConvertedApplication(argv[1], argv[2]);
  ScriptedDialogs prompts;
  results::ResultWindow window(app, prompts, prompts);
  window.resize(1280, 860);
  window.ShowWorkbooks();
  window.SelectSheet(0);
  spreadsheet::view::FrozenTableView* view = window.CurrentView();
  view->grab();
  const int links = view->model()->rowCount() - view->FrozenRows();
  const int sum = view->model()->columnCount() - 1;

  std::printf("bench_sort: %s, %d links on the first sheet\n", argv[1], links);
  double worstSum = 0;
  for (const char* step : {"descending", "ascending", "file order"}) {
    const double ms = ClickAndPaintMs(view, sum);
    worstSum = std::max(worstSum, ms);
    std::printf("  by Σ, %-12s        %7.1f ms\n", step, ms);
  }
  for (const auto& [name, column] : {std::pair{"a counter (C)", 2}, std::pair{"LTG (B)", 1}}) {
    double worst = 0;
    for (int click = 0; click < 3; ++click) worst = std::max(worst, ClickAndPaintMs(view, column));
    std::printf("  by %-18s slowest %7.1f ms\n", name, worst);
  }
  std::printf("  sort by Σ and repaint, slowest %5.1f ms   target <= 100 ms  %s\n", worstSum,
              worstSum <= 100 ? "met" : "MISSED");
  automation::Call(automation::Value(automation::ObjectPtr(app)), "Quit");
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return bench::QtBenchMain("bench_sort", argc, argv, Run); }
