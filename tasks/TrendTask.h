#pragma once
// A trend over many printouts of one exchange: each link's sum of counters
// in every printout, how far it rose, and the links that rose most drawn as
// lines, written into a workbook of an application of the run's own.
#include <optional>
#include <string>
#include <vector>

#include "tasks/ConversionTask.h"

// What a written trend tells in one line.
struct TrendCounts { int printouts = 0; int links = 0; int rose = 0; };

// Reads every printout, in the order given, with the journal that steps.JournalFile() gives, the
// counters chosen by the port's columns; writes the trend book into a new workbook of `application`
// (a new one when that is empty: UseOwnApplication) and hands it over through
// steps.TableWritten(excel, result) before returning.
// nullopt when a file was not given; failures go as in RunComparisonTask.
std::optional<TrendCounts> RunTrendTask(UserPort& port, ConversionSteps& steps,
                                        const std::vector<std::string>& printouts,
                                        automation::Value application = {});
