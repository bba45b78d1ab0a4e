#pragma once
// The trend as a workbook: the sheet "Тренд" with a row per link and a
// column per printout, and the sheet "График" with the links that rose most
// and their line chart.
#include <string>
#include <vector>

#include "model/Trend.h"
#include "output/TableSink.h"
#include "platform/automation/Value.h"

// Writes trend into book, a workbook of app: names its first two sheets,
// fills them, freezes "Тренд" at C2 and leaves it active, marks the book's
// kind as a trend and makes app visible. titles name the printouts, one per
// column. Of sink only the message pump is used: the trend's cells hold
// numbers, which WriteCell would write as text.
void WriteTrendBook(const automation::Value& app, const automation::Value& book, TableSink& sink,
                    const Trend& trend, const std::vector<std::string>& titles);
