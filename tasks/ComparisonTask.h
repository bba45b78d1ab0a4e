#pragma once
// Comparing two printouts of one exchange: the newer one read with the
// journal as the conversion reads them, the older one beside it, and the
// comparison written into the workbook the conversion would have filled.
#include <optional>
#include <string>

#include "tasks/ConversionTask.h"
#include "model/Comparison.h"

// Reads olderPrintout (a PrintoutError names it when it cannot be read),
// then runs ReadConversionInputs with steps giving the newer printout and the
// journal, WriteComparison, and TableWritten of steps. nullopt when a file
// was not given; failures go as in RunConversionTask, and a run that ends
// before its table closes the workbooks it added or opened. No report is written.
// It works in `application`, or in a new one when that is empty (UseOwnApplication).
// The calling thread must be inside an automation apartment.
std::optional<ComparisonCounts> RunComparisonTask(UserPort& port, ConversionSteps& steps,
                                                  const std::string& olderPrintout,
                                                  automation::Value application = {});
