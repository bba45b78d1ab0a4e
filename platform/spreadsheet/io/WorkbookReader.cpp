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

FileFormat ZipFormat(io::ZipArchive& zip) {
  if (io::IsXlsxPackage(zip)) return FileFormat::Xlsx;
  if (io::IsOdsPackage(zip)) return FileFormat::Ods;
  throw ReadFailure("a zip archive that is neither an Excel nor an OpenDocument spreadsheet");
}

// The format the file's content shows, refusing one that contradicts its name.
FileFormat CheckedFormat(const std::string& path, ContentKind kind, io::ZipArchive& zip,
                         const ReadLimits& limits) {
  const auto named = io::FormatFromExtension(path);
  if (kind == ContentKind::Zip) {
    zip.Open(path, limits);
    const FileFormat found = ZipFormat(zip);
    if (named && *named != found)
      throw ReadFailure(std::string("not ") + io::FormatName(*named) + ": it is " +
                        io::FormatName(found));
    return found;
  }
  const FileFormat found = kind == ContentKind::Ole2 ? FileFormat::Xls : FileFormat::Csv;
  if (!named || *named == found) return found;
  if (*named == FileFormat::Xlsx || *named == FileFormat::Ods)
    throw ReadFailure("not a zip archive");
  throw ReadFailure(std::string("not ") + io::FormatName(*named));
}

void ReadTextFile(const std::string& path, Workbook& book, io::CellBudget& budget,
                  const ReadLimits& limits) {
  const std::string bytes = io::ReadFileBytes(path, limits.maxPartBytes);
  // UTF-16 text is the one kind with NUL bytes that is still text.
  const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
  if (!utf16 && bytes.find('\0') != std::string::npos)
    throw ReadFailure("not a text file: it holds binary data");
  io::ReadCsv(bytes, std::filesystem::path(path).stem().string(), book, budget);
}

void ReadInto(const std::string& path, Workbook& book, const ReadLimits& limits) {
  const uint64_t size = io::CheckedFileSize(path);
  const ContentKind kind = io::DetectContentKind(io::ReadFileHead(path, 8));
  io::ZipArchive zip;
  io::CellBudget budget(limits);
  switch (CheckedFormat(path, kind, zip, limits)) {
    case FileFormat::Xlsx: io::ReadXlsx(zip, book, budget, limits); break;
    case FileFormat::Ods: io::ReadOds(zip, book, budget, limits); break;
    case FileFormat::Xls:
      if (size > limits.maxPartBytes)
        throw ReadFailure("the file is larger than " + std::to_string(limits.maxPartBytes) +
                          " bytes");
      io::ReadXls(path, book, budget, limits);
      break;
    case FileFormat::Csv: ReadTextFile(path, book, budget, limits); break;
  }
}

}  // namespace

std::unique_ptr<Workbook> ReadWorkbookFile(const std::string& path) {
  return ReadWorkbookFile(path, ReadLimits{});
}

std::unique_ptr<Workbook> ReadWorkbookFile(const std::string& path, const ReadLimits& limits) {
  const std::filesystem::path file(path);
  auto book = std::make_unique<Workbook>(file.filename().string());
  std::string reason;
  try {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(file, error);
    book->SetPath((error ? file : absolute).lexically_normal().string());
    ReadInto(path, *book, limits);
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
