#pragma once
// A sheet's line charts in an xlsx file, written with libxlsxwriter's chart
// API beside the sheet's cells.
#include <xlsxwriter.h>

#include "platform/spreadsheet/model/Model.h"

namespace spreadsheet::io {

// Adds each chart of `sheet` that has a series to `book` and places it on
// `out`; `model` is the workbook the series' ranges refer into. Returns the
// first libxlsxwriter error, LXW_NO_ERROR when none.
lxw_error WriteCharts(lxw_workbook* book, lxw_worksheet* out, const Sheet& sheet, const Workbook& model);

}  // namespace spreadsheet::io
