#include "platform/spreadsheet/io/WorkbookReader.h"

#include <filesystem>
#include <new>

#include "platform/spreadsheet/io/CellBudget.h"
#include "platform/spreadsheet/io/CsvReader.h"
#include "platform/spreadsheet/io/FileBytes.h"
#include "platform/spreadsheet/io/FileFormat.h"
#include "platform/spreadsheet/io/OdsReader.h"
#include "platform/spreadsheet/io/ReadFailure.h"
#include "platform/spreadsheet/io/WorkbookFileError.h"
#include "platform/spreadsheet/io/XlsReader.h"
#include "platform/spreadsheet/io/XlsxReader.h"
#include "platform/spreadsheet/io/ZipArchive.h"

namespace spreadsheet {
namespace {

using io::ContentKind;
using io::FileFormat;
using io::ReadFailure;

FileFormat zipFormat(io::ZipArchive& zip) {
  if (io::isXlsxPackage(zip)) return FileFormat::Xlsx;
  if (io::isOdsPackage(zip)) return FileFormat::Ods;
  throw ReadFailure("a zip archive that is neither an Excel nor an OpenDocument spreadsheet");
}

// The format the file's content shows, refusing one that contradicts its name.
FileFormat checkedFormat(const std::string& path, ContentKind kind, io::ZipArchive& zip,
                         const ReadLimits& limits) {
  const auto named = io::formatFromExtension(path);
  if (kind == ContentKind::Zip) {
    zip.open(path, limits);
    const FileFormat found = zipFormat(zip);
    if (named && *named != found)
      throw ReadFailure(std::string("not ") + io::formatName(*named) + ": it is " +
                        io::formatName(found));
    return found;
  }
  const FileFormat found = kind == ContentKind::Ole2 ? FileFormat::Xls : FileFormat::Csv;
  if (!named || *named == found) return found;
  if (*named == FileFormat::Xlsx || *named == FileFormat::Ods)
    throw ReadFailure("not a zip archive");
  throw ReadFailure(std::string("not ") + io::formatName(*named));
}

void readTextFile(const std::string& path, Workbook& book, io::CellBudget& budget,
                  const ReadLimits& limits) {
  const std::string bytes = io::readFileBytes(path, limits.maxPartBytes);
  // UTF-16 text is the one kind with NUL bytes that is still text.
  const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
  if (!utf16 && bytes.find('\0') != std::string::npos)
    throw ReadFailure("not a text file: it holds binary data");
  io::readCsv(bytes, std::filesystem::path(path).stem().string(), book, budget);
}

void readInto(const std::string& path, Workbook& book, const ReadLimits& limits) {
  const uint64_t size = io::checkedFileSize(path);
  const ContentKind kind = io::contentKind(io::readFileHead(path, 8));
  io::ZipArchive zip;
  io::CellBudget budget(limits);
  switch (checkedFormat(path, kind, zip, limits)) {
    case FileFormat::Xlsx: io::readXlsx(zip, book, budget, limits); break;
    case FileFormat::Ods: io::readOds(zip, book, budget, limits); break;
    case FileFormat::Xls:
      if (size > limits.maxPartBytes)
        throw ReadFailure("the file is larger than " + std::to_string(limits.maxPartBytes) +
                          " bytes");
      io::readXls(path, book, budget, limits);
      break;
    case FileFormat::Csv: readTextFile(path, book, budget, limits); break;
  }
}

}  // namespace

std::unique_ptr<Workbook> readWorkbookFile(const std::string& path) {
  return readWorkbookFile(path, ReadLimits{});
}

std::unique_ptr<Workbook> readWorkbookFile(const std::string& path, const ReadLimits& limits) {
  const std::filesystem::path file(path);
  auto book = std::make_unique<Workbook>(file.filename().string());
  std::string reason;
  try {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(file, error);
    book->setPath((error ? file : absolute).lexically_normal().string());
    readInto(path, *book, limits);
    return book;
  } catch (const ReadFailure& failure) {
    reason = failure.what();
  } catch (const std::bad_alloc&) {
    reason = "out of memory";
  } catch (const std::length_error&) {
    reason = "too large to hold in memory";
  }
  throw WorkbookFileError("Cannot open workbook '" + path + "': " + reason);
}

}  // namespace spreadsheet
