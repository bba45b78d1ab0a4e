#pragma once
// Reads an xlsx or xlsm package (values only) into a Workbook.
#include "platform/spreadsheet/model/Model.h"
#include "platform/spreadsheet/io/CellBudget.h"
#include "platform/spreadsheet/io/ReadLimits.h"
#include "platform/spreadsheet/io/ZipArchive.h"

namespace spreadsheet::io {

// Adds the sheets of the open package `zip` to `book`, in workbook order;
// throws ReadFailure when it is not a spreadsheet package or is damaged.
void ReadXlsx(ZipArchive& zip, Workbook& book, CellBudget& budget, const ReadLimits& limits);
// Whether the open package looks like an OOXML spreadsheet.
bool IsXlsxPackage(ZipArchive& zip);

}  // namespace spreadsheet::io
