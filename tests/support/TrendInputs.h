#pragma once
// What the tests of `pcmac trend` make their printouts of, and how they read
// the trend book back: each sheet's cells as "n:12", "s:err" and the like.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/CompareInputs.h"
#include "tests/support/RunPcmac.h"
#include "tests/support/XlsxDump.h"

namespace trend_test {

using compare_test::A;
using compare_test::B;
using compare_test::C;
using compare_test::D;
using compare_test::E;
using compare_test::Moved;

// Every counter -1, as a block whose rows could not be read prints them.
inline tApoint Unread(tApoint p) {
  for (int32_t* row : {p.Ain, p.Syn, p.Ssyn, p.DBit, p.SdBit, p.SnBit, p.IncLoss, p.AisMult, p.Erco})
    for (int k = 0; k < 4; ++k) row[k] = -1;
  for (int32_t* v : {&p.Hdb35Seconds, &p.Hdb35Minutes, &p.Hdb33Seconds, &p.Hdb33Minutes, &p.CapctlBlocking,
                     &p.CapctlRelease, &p.Slip})
    *v = -1;
  return p;
}

// The sum the trend shows with every column selected: each counter that the
// block's layout prints, -1 left out. The DERCO layout has no SD-BIT and
// SN-BIT rows.
inline long long SumOf(const tApoint& p) {
  long long sum = 0;
  const auto add = [&](int32_t v) { sum += v == -1 ? 0 : v; };
  for (const int32_t* row : {p.Ain, p.Syn, p.Ssyn, p.DBit, p.IncLoss, p.AisMult, p.Erco})
    for (int k = 0; k < 4; ++k) add(row[k]);
  if (p.Layout == 0)
    for (const int32_t* row : {p.SdBit, p.SnBit})
      for (int k = 0; k < 4; ++k) add(row[k]);
  for (int32_t v : {p.Hdb35Seconds, p.Hdb35Minutes, p.Hdb33Seconds, p.Hdb33Minutes, p.CapctlBlocking,
                    p.CapctlRelease, p.Slip})
    add(v);
  return sum;
}

inline std::string N(long long number) { return "n:" + std::to_string(number); }
inline std::string S(const std::string& text) { return "s:" + text; }

// A sheet's stored values by coordinate; "*" after a red bold one.
using Values = std::map<std::string, std::string>;

inline Values ValuesOf(const testing_xlsx::DumpedSheet& sheet) {
  Values values;
  for (const auto& [at, cell] : sheet.cells) {
    if (sheet.places.at(at).empty) continue;
    std::string shown = cell.type + ":" + cell.value;
    if (cell.bold && sheet.places.at(at).paletteIndex == 3) shown += "*";
    values[at] = shown;
  }
  return values;
}

inline std::string Differences(const Values& expected, const Values& actual) {
  std::string told;
  for (const auto& [at, value] : expected) {
    const auto found = actual.find(at);
    if (found == actual.end()) told += at + ": missing, expected " + value + "\n";
    else if (found->second != value) told += at + ": " + found->second + ", expected " + value + "\n";
  }
  for (const auto& [at, value] : actual)
    if (!expected.count(at)) told += at + ": unexpected " + value + "\n";
  return told;
}

class TrendTest : public compare_test::InputsTest {
 protected:
  std::string out = dir.File("тренд.xlsx");

  // A printout file of these records, named `name` in the test's folder.
  std::string Printout(const std::string& name, const std::vector<tApoint>& records) {
    const std::string path = dir.File(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, convert_test::PrintoutText(records));
    return path;
  }

  ProgramRun Trend(const std::vector<std::string>& printouts, const std::vector<std::string>& options = {}) {
    std::vector<std::string> args = {"trend", journal, out};
    args.insert(args.end(), printouts.begin(), printouts.end());
    args.insert(args.end(), options.begin(), options.end());
    return RunPcmac(dir, args);
  }
};

}  // namespace trend_test
