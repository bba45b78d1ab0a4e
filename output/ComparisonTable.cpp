#include "output/ComparisonTable.h"

#include <cstdint>
#include <string>
#include <vector>

#include "model/LinkKey.h"
#include "model/TableLayout.h"
#include "output/FittingSink.h"
#include "output/StatisticsTable.h"
#include "platform/automation/CallForms.h"

using namespace automation;

namespace {

const std::string kErr(layout::kFailed);
const std::string kNew(layout::kNew);
using layout::kGoneSheet;

// The third sheet: titles in row 1, then a row per link gone.
void WriteGoneSheet(TableSink& sink, const Value& book, const std::vector<Small_tApoint>& gone) {
  // A workbook added after the first has two sheets: the comparison makes
  // its own third rather than rely on the application's setting.
  const Value sheets = Read(book, "WorkSheets");
  if (Read(sheets, "Count").AsInt() < kGoneSheet) Read(sheets, "Add");
  WriteText(ReadByInt(sheets, "Item", kGoneSheet), "Name",
            std::string(layout::kGoneSheetName));
  int row = layout::kGoneTitleRow;
  sink.WriteCell(row, layout::kDirectionColumn, 0, kGoneSheet, std::string(layout::kDirectionTitle));
  sink.WriteCell(row, layout::kLinkColumn, 0, kGoneSheet, std::string(layout::kLinkTitle));
  for (const Small_tApoint& link : gone) {
    ++row;
    sink.WriteCell(row, layout::kDirectionColumn, 0, kGoneSheet, link.Direction);
    sink.WriteCell(row, layout::kLinkColumn, 0, kGoneSheet, LinkText(KeyOf(link)));
  }
}

}  // namespace

ComparisonCounts WriteComparisonTable(TableSink& to, const Value& book, const sTeck<tApoint>& points,
                                      const ColumnSelections& selected, const Comparison& comparison) {
  // The comparison is ours, not the specified table: it opens fitted and filtered.
  FittingSink sink(to);
  ComparisonCounts counts;
  std::vector<char> rose(comparison.basis.size(), 0);
  WriteStatisticsSheets(sink, points, selected, [&](int i, const tApoint& p, int k) -> CounterCell {
    const int basis = comparison.basis.at(static_cast<size_t>(i));
    if (basis == Comparison::kUnreadable) return {kErr, true};
    if (basis == Comparison::kNew) return {kNew, false};
    const int32_t now = layout::CounterValue(p, k);
    const int32_t before = layout::CounterValue(comparison.earlier[static_cast<size_t>(basis)], k);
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

  WriteGoneSheet(sink, book, comparison.gone);
  for (const int sheet : {1, 2}) sink.Apply(book, sheet, layout::kTitleRow);
  sink.Apply(book, kGoneSheet, layout::kGoneTitleRow);
  AddTextProperty(Read(book, "CustomDocumentProperties"), std::string(layout::kKindProperty),
                  std::string(layout::kComparisonKind));
  counts.gone = static_cast<int>(comparison.gone.size());
  return counts;
}
