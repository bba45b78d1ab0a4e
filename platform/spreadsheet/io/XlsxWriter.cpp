#include "platform/spreadsheet/io/XlsxWriter.h"

#include <cerrno>

#include "platform/files/AtomicFile.h"
#include "platform/spreadsheet/io/WorkbookFileError.h"
#include "platform/spreadsheet/io/XlsxBook.h"
#include "platform/spreadsheet/io/XlsxPlainSave.h"
#include "platform/spreadsheet/io/XlsxStreamedSave.h"

namespace spreadsheet {
namespace {

// Fills target's temporary file with the whole workbook, the streamed way
// when asked and possible.
io::XlsxSaveWay MakeWhole(const Workbook& book, const files::OutputFile& target,
                          const io::XlsxSaveOptions& options) {
  io::NoRoomWatch noRoom;
  errno = 0;
  try {
    if (options.streamSheets && io::WriteStreamedBook(book, target, options, noRoom))
      return io::XlsxSaveWay::Streamed;
    io::WritePlainBook(book, target, noRoom);
    return io::XlsxSaveWay::Plain;
  } catch (const io::SaveFailure& failure) {
    noRoom.Notice();
    throw io::SaveFailure{noRoom.CauseOr(failure.reason)};
  }
}

WorkbookFileError SaveError(const std::string& path, const std::string& reason) {
  return WorkbookFileError("Cannot save workbook '" + path + "': " + reason);
}

}  // namespace

io::XlsxSaveWay WriteXlsxWith(const Workbook& book, const std::string& path, const io::XlsxSaveOptions& options) {
  try {
    files::OutputFile TargetOf(path);
    const io::XlsxSaveWay way = MakeWhole(book, TargetOf, options);
    TargetOf.Commit();
    return way;
  } catch (const files::FileError& failure) {
    throw SaveError(path, failure.Reason());
  } catch (const io::SaveFailure& failure) {
    throw SaveError(path, failure.reason);
  }
}

void WriteXlsx(const Workbook& book, const std::string& path) { WriteXlsxWith(book, path, {}); }

}  // namespace spreadsheet
