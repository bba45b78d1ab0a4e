#pragma once
// The cell values of one xlsx worksheet part.
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "platform/spreadsheet/Model.h"
#include "platform/spreadsheet/io/CellBudget.h"

namespace spreadsheet::io {

// Fills `sheet` from the <worksheet> element `root`, resolving shared
// strings; throws ReadFailure on a cell outside the sheet, a bad reference,
// number or string index, or when the budget runs out.
void readXlsxSheet(pugi::xml_node root, const std::vector<std::string>& sharedStrings,
                   Sheet& sheet, CellBudget& budget);

}  // namespace spreadsheet::io
