#pragma once
// Reads the line charts of an xlsx file back from its parts (through
// dump_chart.py), as a spreadsheet program finds them: sheet, drawing, chart.
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/RunPcmac.h"
#include "tests/support/TempDir.h"
#include "tests/support/XlsxDump.h"

namespace testing_xlsx {

struct DumpedSeries {
  std::string name;        // "-" when none
  std::string categories;  // "'Лист1'!$C$1:$F$1", or "-"; "... as numbers" when typed so
  std::string values;
  bool operator==(const DumpedSeries&) const = default;
};

struct DumpedChart {
  std::string part;    // "xl/charts/chart1.xml"
  std::string sheet;   // the sheet it is drawn on
  std::string anchor;  // the cell under its top-left corner
  std::string kinds;   // "lineChart"
  std::string blanks;  // "gap", "zero" or "span"
  std::string marks;   // "every value" when each series marks its values, else "none"
  std::vector<DumpedSeries> series;
};

inline std::vector<DumpedChart> DumpCharts(const std::string& path) {
  const TempDir scratch;
  const ProgramRun run =
      RunProgram(scratch, "/usr/bin/python3", {PCMAC_SOURCE_DIR "/tests/support/dump_chart.py", path});
  if (run.status != 0) throw std::runtime_error("the charts of " + path + " could not be read: " + run.err);
  std::vector<DumpedChart> charts;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> f = SplitTabs(line);
    if (f.at(0) == "chart") {
      charts.push_back({f.at(1), f.at(2), f.at(3), f.at(4), f.at(5), f.at(6), {}});
    } else if (f.at(0) == "series" && !charts.empty()) {
      charts.back().series.push_back({f.at(1), f.at(2), f.at(3)});
    } else {
      throw std::runtime_error("unknown chart dump line " + line);
    }
  }
  return charts;
}

}  // namespace testing_xlsx
