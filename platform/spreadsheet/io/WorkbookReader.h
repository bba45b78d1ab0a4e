#pragma once
// Opens a workbook file of any supported kind (xlsx/xlsm, xls, ods, csv/txt)
// as a plain Workbook of cell values.
#include <memory>
#include <string>

#include "platform/spreadsheet/model/Model.h"
#include "platform/spreadsheet/io/ReadLimits.h"

namespace spreadsheet {

// Reads the values of every sheet of the file at `path`, chosen by its
// extension (by its content when the extension is unknown). The workbook is
// named after the file and carries its absolute path. Throws
// WorkbookFileError "Cannot open workbook '<path>': <reason>" when the file
// is missing, damaged, not what its name says, or passes a limit.
std::unique_ptr<Workbook> ReadWorkbookFile(const std::string& path);
// The same with limits other than the defaults.
std::unique_ptr<Workbook> ReadWorkbookFile(const std::string& path, const ReadLimits& limits);

}  // namespace spreadsheet
