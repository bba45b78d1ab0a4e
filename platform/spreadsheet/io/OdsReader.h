#pragma once
// Reads an OpenDocument spreadsheet (values only) into a Workbook.
#include "platform/spreadsheet/model/Model.h"
#include "platform/spreadsheet/io/CellBudget.h"
#include "platform/spreadsheet/io/ReadLimits.h"
#include "platform/spreadsheet/io/ZipArchive.h"

namespace spreadsheet::io {

// Adds the tables of the open package `zip` to `book`, in document order;
// throws ReadFailure when it is not a spreadsheet or is damaged.
void ReadOds(ZipArchive& zip, Workbook& book, CellBudget& budget, const ReadLimits& limits);
// Whether the open package looks like an OpenDocument spreadsheet.
bool IsOdsPackage(ZipArchive& zip);

}  // namespace spreadsheet::io
