#pragma once
// Which cells libxlsxwriter stores and as what, with the checks it makes on
// the way: the streamed writer must store, and refuse, exactly the same.
#include <optional>

#include "platform/spreadsheet/io/CellTextRepair.h"
#include "platform/spreadsheet/io/SheetDataXml.h"
#include "platform/spreadsheet/model/Model.h"

namespace spreadsheet::io {

// The cell as stored, or nothing for a cell libxlsxwriter leaves out (empty
// and without a format). Texts are repaired into `buffers` as needed. Throws
// SaveFailure with libxlsxwriter's reason for a number that is not finite or
// a text too long for a cell.
std::optional<StoredXmlCell> StoredCellOf(const CellContent& cell, bool hasFormat, TextBuffers& buffers);

}  // namespace spreadsheet::io
