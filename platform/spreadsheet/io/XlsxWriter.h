#pragma once
// Saving a workbook model as an Excel 2007+ (.xlsx) file.
#include <string>

#include "platform/spreadsheet/io/XlsxSaveOptions.h"
#include "platform/spreadsheet/model/Model.h"

namespace spreadsheet {

// Saves every sheet of book, in order, to path as xlsx: values, number
// formats, bold and palette font colours, frozen panes, the selected cell,
// the active sheet and the sheets' line charts. A regular file at path is
// replaced only once the new one is complete; a device or FIFO gets the
// finished file written into it.
// Throws WorkbookFileError "Cannot save workbook '<path>': <reason>".
void WriteXlsx(const Workbook& book, const std::string& path);

// writeXlsx as `options` say; returns the way the file was written (the
// streamed way falls back to the plain one when libxlsxwriter's parts are
// not in the shape it knows).
io::XlsxSaveWay WriteXlsxWith(const Workbook& book, const std::string& path, const io::XlsxSaveOptions& options);

}  // namespace spreadsheet
