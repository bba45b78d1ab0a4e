/*
 * Compares an older printout with a newly read printout and journal, and hands the written table
 * to the steps.
 */
#include "tasks/ComparisonTask.h"

#include <memory>

#include "excel/Excel_Class.h"
#include "tasks/OwnApplication.h"
#include "tasks/OwnWorkbooks.h"
#include "model/PrintoutParser.h"

std::optional<ComparisonCounts> RunComparisonTask(UserPort& port, ConversionSteps& steps,
                                                  const std::string& olderPrintout, automation::Value application) {
  auto older = std::make_unique<sTeck<tApoint>>();
  // Read first, so an unreadable older printout fails before the steps ask for any file.
  ParsePrintoutFile(olderPrintout, *older);
  Excel_Class excel(port);
  UseOwnApplication(excel, std::move(application));
  OwnWorkbooks leftovers(excel);
  TaskResult result;
  if (!ReadConversionInputs(excel, steps, &result)) return std::nullopt;
  const Comparison comparison = CompareRecords(*older, *excel.Points, *excel.Links);
  // The comparison keeps the blocks it needs; the table can have the memory.
  older.reset();
  const ComparisonCounts counts = excel.WriteComparison(comparison);
  // Kept only once WriteComparison has returned; a failure in TableWritten then leaves the
  // finished table open.
  leftovers.Keep();
  result.earlier = olderPrintout;
  HandOverTable(excel, steps, result);
  return counts;
}
