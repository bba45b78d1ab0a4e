#include "excel/ComparisonTask.h"

#include <memory>

#include "excel/Excel_Class.h"
#include "model/PrintoutParser.h"

std::optional<ComparisonCounts> RunComparisonTask(UserPort& port, ConversionSteps& steps,
                                                  const std::string& olderPrintout) {
  auto older = std::make_unique<sTeck<tApoint>>();
  ParsePrintoutFile(olderPrintout, *older);
  Excel_Class excel(port);
  ComparisonCounts counts;
  try {
    if (!ReadConversionInputs(excel, steps)) {
      excel.CloseOwnWorkbooks();
      return std::nullopt;
    }
    const Comparison comparison = CompareRecords(*older, *excel.Points, *excel.Links);
    // The comparison keeps the blocks it needs; the table can have the memory.
    older.reset();
    counts = excel.WriteComparison(comparison);
  } catch (...) {
    // As a conversion's: a run that ends before its table leaves no workbook behind.
    excel.CloseOwnWorkbooks();
    throw;
  }
  steps.TableWritten(excel);
  return counts;
}
