// The comparison of two printouts as a statistics table: the newer one's
// rows, each counter cell showing how far it moved since the older one, and
// a sheet of the links that are gone.
#include <cstdint>
#include <string>
#include <vector>

#include "excel/Excel_Class.h"
#include "model/LinkKey.h"
#include "output/StatisticsTable.h"
#include "platform/automation/CallForms.h"

using namespace automation;

namespace {

const std::string kErr = "err";
const std::string kNew = "нов";
constexpr int kGoneSheet = 3;

// The third sheet: titles in row 1, then a row per link gone.
void WriteGoneSheet(Excel_Class& excel, const std::vector<Small_tApoint>& gone) {
  WriteText(ReadByInt(Read(excel.Book, "WorkSheets"), "Item", kGoneSheet), "Name", "Пропали");
  int row = 1;
  excel.WriteCell(row, 1, 0, kGoneSheet, "Направление");
  excel.WriteCell(row, 2, 0, kGoneSheet, "LTG");
  for (const Small_tApoint& link : gone) {
    ++row;
    excel.WriteCell(row, 1, 0, kGoneSheet, link.Direction);
    excel.WriteCell(row, 2, 0, kGoneSheet, LinkText(KeyOf(link)));
  }
}

}  // namespace

ComparisonCounts Excel_Class::WriteComparison(const Comparison& comparison) {
  Port().ProcessMessages();
  const ColumnSelections selected = Port().ReadColumnSelections();
  ComparisonCounts counts;
  std::vector<char> rose(comparison.basis.size(), 0);
  WriteStatisticsSheets(*this, selected, [&](int i, const tApoint& p, int k) -> CounterCell {
    const int basis = comparison.basis.at(static_cast<size_t>(i));
    if (basis == Comparison::kUnreadable) return {kErr, true};
    if (basis == Comparison::kNew) return {kNew, false};
    const int32_t now = CounterValue(p, k);
    const int32_t before = CounterValue(comparison.earlier[static_cast<size_t>(basis)], k);
    if (now == -1 || before == -1) return {kErr, true};
    // A rise is what needs looking at; a fall is where the exchange reset its counters.
    const int64_t moved = int64_t(now) - before;
    if (moved > 0) rose[static_cast<size_t>(i)] = 1;
    return {std::to_string(moved), moved > 0};
  });
  for (size_t i = 0; i < comparison.basis.size(); ++i) {
    counts.rose += rose[i];
    counts.added += comparison.basis[i] == Comparison::kNew;
  }

  WriteGoneSheet(*this, comparison.gone);
  counts.gone = static_cast<int>(comparison.gone.size());
  if (App.isObject()) WriteBool(App, "Visible", true);
  return counts;
}
