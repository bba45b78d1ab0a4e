// The comparison of two printouts as a statistics table: the newer one's
// rows, each counter cell showing how far it moved since the older one, and
// a sheet of the links that are gone.
#include <cstdint>
#include <string>
#include <vector>

#include "excel/Excel_Class.h"
#include "model/LinkKey.h"
#include "model/TableLayout.h"
#include "output/StatisticsTable.h"
#include "platform/automation/CallForms.h"

using namespace automation;

namespace {

const std::string kErr(layout::kFailed);
const std::string kNew(layout::kNew);
using layout::kGoneSheet;

// The third sheet: titles in row 1, then a row per link gone.
void WriteGoneSheet(Excel_Class& excel, const std::vector<Small_tApoint>& gone) {
  // A workbook added after the first has two sheets: the comparison makes
  // its own third rather than rely on the application's setting.
  const Value sheets = Read(excel.Book, "WorkSheets");
  if (Read(sheets, "Count").asInt() < kGoneSheet) Read(sheets, "Add");
  WriteText(ReadByInt(sheets, "Item", kGoneSheet), "Name",
            std::string(layout::kGoneSheetName));
  int row = layout::kGoneTitleRow;
  excel.WriteCell(row, layout::kDirectionColumn, 0, kGoneSheet, std::string(layout::kDirectionTitle));
  excel.WriteCell(row, layout::kLinkColumn, 0, kGoneSheet, std::string(layout::kLinkTitle));
  for (const Small_tApoint& link : gone) {
    ++row;
    excel.WriteCell(row, layout::kDirectionColumn, 0, kGoneSheet, link.Direction);
    excel.WriteCell(row, layout::kLinkColumn, 0, kGoneSheet, LinkText(KeyOf(link)));
  }
}

}  // namespace

ComparisonCounts Excel_Class::WriteComparison(const Comparison& comparison) {
  Port().ProcessMessages();
  Columns = Port().ReadColumnSelections();
  ComparisonCounts counts;
  std::vector<char> rose(comparison.basis.size(), 0);
  WriteStatisticsSheets(*this, Columns, [&](int i, const tApoint& p, int k) -> CounterCell {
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

  WriteGoneSheet(*this, comparison.gone);
  AddTextProperty(Read(Book, "CustomDocumentProperties"), std::string(layout::kKindProperty),
                  std::string(layout::kComparisonKind));
  counts.gone = static_cast<int>(comparison.gone.size());
  if (App.isObject()) WriteBool(App, "Visible", true);
  return counts;
}
