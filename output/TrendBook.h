#pragma once
// The trend as a workbook: the sheet "Тренд" with a row per link and a
// column per printout, and the sheet "График" with the links that rose most
// and their line chart.
#include <string>
#include <vector>

#include "model/Trend.h"

class Excel_Class;

// Writes trend into the workbook StartExcel added (Book): names its first two
// sheets, fills them, freezes "Тренд" at C2 and leaves it active, marks the
// book's kind as a trend and makes the application visible. titles name the
// printouts, one per column.
void WriteTrendBook(Excel_Class& excel, const Trend& trend, const std::vector<std::string>& titles);
