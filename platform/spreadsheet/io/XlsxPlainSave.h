#pragma once
// The plain way to save: libxlsxwriter writes every cell itself and the
// package is read back for parts cut short. Taken when the streamed way
// cannot be (libxlsxwriter writes its parts in another shape).
#include "platform/files/AtomicFile.h"
#include "platform/spreadsheet/io/XlsxBook.h"
#include "platform/spreadsheet/model/Model.h"

namespace spreadsheet::io {

// Fills target's temporary file; throws SaveFailure.
void WritePlainBook(const Workbook& book, const files::OutputFile& target, NoRoomWatch& noRoom);

}  // namespace spreadsheet::io
