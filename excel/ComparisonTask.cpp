/*
 * Sets an older printout against the newer one that the steps supply and writes the differences as
 * a table. The older one is parsed first, then the newer one and the journal are read through the
 * shared input stage. The finished workbook is handed to the steps.
 */
#include "excel/ComparisonTask.h"

#include <memory>

#include "excel/Excel_Class.h"
#include "excel/OwnWorkbooks.h"
#include "model/PrintoutParser.h"

std::optional<ComparisonCounts> RunComparisonTask(UserPort& port, ConversionSteps& steps,
                                                  const std::string& olderPrintout) {
  auto older = std::make_unique<sTeck<tApoint>>();
  ParsePrintoutFile(olderPrintout, *older);
  Excel_Class excel(port);
  OwnWorkbooks leftovers(excel);
  if (!ReadConversionInputs(excel, steps)) return std::nullopt;
  const Comparison comparison = CompareRecords(*older, *excel.Points, *excel.Links);
  // The comparison keeps the blocks it needs; the table can have the memory.
  older.reset();
  const ComparisonCounts counts = excel.WriteComparison(comparison);
  // Reached only with a complete table; an earlier return or exception skips it.
  leftovers.Keep();
  steps.TableWritten(excel);
  return counts;
}
