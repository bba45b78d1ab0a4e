#pragma once
// How writeXlsx writes a workbook; the defaults are what it always does.
// Tests choose the other ways to hold them against each other.
#include <functional>
#include <string>

#include "platform/spreadsheet/io/Deflater.h"

namespace spreadsheet::io {

struct XlsxSaveOptions {
  // Each sheet's rows written by us, streamed through the deflater into the
  // package; false: libxlsxwriter writes every cell itself (the plain way).
  bool streamSheets = true;
  DeflaterKind deflater = DeflaterKind::Fast;
  // Changes libxlsxwriter's part of a sheet without cells before it is
  // framed: stands for another version's shape.
  std::function<void(std::string& sheetPart)> reshapeSheetPart;
};

enum class XlsxSaveWay { Streamed, Plain };

}  // namespace spreadsheet::io
