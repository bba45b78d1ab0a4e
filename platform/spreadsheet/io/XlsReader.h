#pragma once
// Reads a legacy Excel .xls workbook (values only) into a Workbook, with
// texts converted to UTF-8 from the file's code page. FreeXL gives dates as
// ISO text and booleans as numbers, and skips formula cells.
#include <string>

#include "platform/spreadsheet/model/Model.h"
#include "platform/spreadsheet/io/CellBudget.h"
#include "platform/spreadsheet/io/ReadLimits.h"

namespace spreadsheet::io {

// Adds the worksheets of the .xls file at `path` to `book`; throws
// ReadFailure when FreeXL refuses the file, any of its calls fails, or it
// crashes (it runs in a child process for that reason).
void ReadXls(const std::string& path, Workbook& book, CellBudget& budget,
             const ReadLimits& limits);

}  // namespace spreadsheet::io
