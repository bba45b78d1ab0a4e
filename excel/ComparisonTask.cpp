#include "excel/ComparisonTask.h"

#include "excel/Excel_Class.h"
#include "model/PrintoutParser.h"

std::optional<ComparisonCounts> RunComparisonTask(UserPort& port, ConversionSteps& steps,
                                                  const std::string& olderPrintout) {
  sTeck<tApoint> older;
  ParsePrintoutText(ReadPrintoutFile(olderPrintout), older);
  Excel_Class excel(port);
  if (!ReadConversionInputs(excel, steps)) return std::nullopt;
  const ComparisonCounts counts = excel.WriteComparison(CompareRecords(older, *excel.Points, *excel.Links));
  steps.TableWritten(excel);
  return counts;
}
