#pragma once
// The cell values of one xlsx worksheet part.
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/model/Model.h"
#include "platform/spreadsheet/io/CellBudget.h"
#include "platform/spreadsheet/io/XlsxStyles.h"

namespace spreadsheet::io {

// Fills `sheet` from the worksheet part `xml` (named `partName` in errors),
// resolving shared strings, numbers in a date format as dates' text; throws
// ReadFailure on malformed XML, a cell outside the sheet, a bad reference,
// number or string index, or when the budget runs out.
void ReadXlsxSheet(std::string_view xml, const std::string& partName,
                   const std::vector<std::string>& sharedStrings, const DateStyles& dates, Sheet& sheet,
                   CellBudget& budget);

}  // namespace spreadsheet::io
