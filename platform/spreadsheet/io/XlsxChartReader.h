#pragma once
// A sheet's line charts read back from an xlsx package: from the sheet's
// drawing to each chart part it places, as the writer lays them out.
#include <string>

#include "platform/spreadsheet/io/ReadLimits.h"
#include "platform/spreadsheet/io/ZipArchive.h"
#include "platform/spreadsheet/model/Model.h"

namespace spreadsheet::io {

// Adds to `sheet` every line chart that the drawing of `sheetPart` places:
// its anchor cell and size, its series' names, values and categories (cell
// references; a name given by reference is left out) and its blanks. Charts
// of other kinds are left out. Throws ReadFailure on a malformed part.
void ReadSheetCharts(ZipArchive& zip, const std::string& sheetPart, Sheet& sheet, const ReadLimits& limits);

}  // namespace spreadsheet::io
