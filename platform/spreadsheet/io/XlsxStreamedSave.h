#pragma once
// The fast way to save: libxlsxwriter writes the book with sheets that hold
// no cells (workbook, styles, theme, views, charts, properties); its entries
// are copied as they are into a package of ours, in which each sheet's part
// is written whole by us, its rows streamed through a deflater.
#include "platform/files/AtomicFile.h"
#include "platform/spreadsheet/io/XlsxBook.h"
#include "platform/spreadsheet/io/XlsxSaveOptions.h"
#include "platform/spreadsheet/model/Model.h"

namespace spreadsheet::io {

// Fills target's temporary file and returns true; false, having written
// nothing there, when libxlsxwriter's parts are not in the shape this writer
// knows. Throws SaveFailure.
bool WriteStreamedBook(const Workbook& book, const files::OutputFile& target, const XlsxSaveOptions& options,
                       NoRoomWatch& noRoom);

}  // namespace spreadsheet::io
