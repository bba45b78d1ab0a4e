#pragma once
// Reads a legacy Excel .xls workbook (values only) into a Workbook, with
// texts converted to UTF-8 from the file's code page.
#include <string>

#include "platform/spreadsheet/Model.h"
#include "platform/spreadsheet/io/CellBudget.h"

namespace spreadsheet::io {

// Adds the worksheets of the .xls file at `path` to `book`; throws
// ReadFailure when FreeXL refuses the file or any of its calls fails.
void readXls(const std::string& path, Workbook& book, CellBudget& budget);

}  // namespace spreadsheet::io
