/*
 * Reads a zip package entry by entry so that it can be written again with cells filled in. Sheet
 * parts are inflated, optionally reshaped and cut into frames, while other entries keep their
 * compressed bytes. An unexpected shape returns nullopt, whereas a failed read throws, so callers
 * can tell the two apart.
 */
#include "platform/spreadsheet/io/SkeletonPackage.h"

#include <zip.h>

#include <charconv>
#include <ctime>
#include <memory>
#include <string_view>

#include "platform/spreadsheet/io/XlsxBook.h"

namespace spreadsheet::io {
namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

[[noreturn]] void Unreadable() { throw SaveFailure{"The workbook could not be written whole."}; }

// The 0-based sheet of a part named "xl/worksheets/sheetN.xml", if it is one.
std::optional<size_t> SheetOfPart(std::string_view name) {
  constexpr std::string_view kPrefix = "xl/worksheets/sheet", kSuffix = ".xml";
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
  const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  size_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The number must fill the whole gap: "sheet3.xml" gives 2, but "sheet3a.xml" gives nothing.
  // Zero is refused because number - 1 would wrap.
  if (error != std::errc() || end != digits.data() + digits.size() || number == 0) return std::nullopt;
  return number - 1;
}

// libzip turned the entry's MS-DOS time into local time; back again.
void SetDosTime(ZipEntryHeader& header, time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  // Hours start at bit 11, minutes at bit 5, and seconds are stored halved: 13:45:30 gives 13 <<
  // 11 | 45 << 5 | 15 = 28079.
  header.dosTime = static_cast<uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
  // DOS years count from 1980 and tm_year from 1900, hence the 80; tm_mon starts at 0, hence the +
  // 1.
  header.dosDate = static_cast<uint16_t>((local.tm_year - 80) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
}

// `size` must match `flags`: the compressed size with ZIP_FL_COMPRESSED, the inflated size
// without. A short read counts as a failure.
std::string ReadEntry(zip_t* archive, zip_uint64_t index, zip_flags_t flags, zip_uint64_t size) {
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(archive, index, flags), zip_fclose);
  if (!entry) Unreadable();
  std::string bytes(size, '\0');
  if (size > 0 && zip_fread(entry.get(), bytes.data(), size) != static_cast<zip_int64_t>(size)) Unreadable();
  return bytes;
}

}  // namespace

std::optional<SkeletonPackage> ReadSkeletonPackage(const std::string& path, size_t sheetCount,
                                                   const std::function<void(std::string&)>& reshape) {
  int error = 0;
  // The archive is only read, so zip_discard closes it without writing anything back.
  Archive archive(zip_open(path.c_str(), ZIP_RDONLY, &error), zip_discard);
  if (!archive) Unreadable();
  SkeletonPackage package;
  std::vector<bool> seen(sheetCount, false);
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive.get(), i, 0, &stat) != 0) Unreadable();
    if (stat.comp_method != ZIP_CM_DEFLATE && stat.comp_method != ZIP_CM_STORE) return std::nullopt;
    // The reference holds only until the next emplace_back, so it must not be kept across
    // iterations.
    SkeletonEntry& entry = package.entries.emplace_back();
    // For a sheet's part, the checksum and sizes describe the empty part, not one rebuilt with
    // cells.
    entry.header = ZipEntryHeader{.name = stat.name, .method = stat.comp_method, .crc = stat.crc,
                                  .compressedSize = stat.comp_size, .size = stat.size};
    SetDosTime(entry.header, stat.mtime);
    const std::optional<size_t> sheet = SheetOfPart(stat.name);
    // A sheet number beyond the expected count is copied unchanged like any other entry.
    if (!sheet || *sheet >= sheetCount) {
      entry.compressed = ReadEntry(archive.get(), i, ZIP_FL_COMPRESSED, stat.comp_size);
      continue;
    }
    std::string part = ReadEntry(archive.get(), i, 0, stat.size);
    // Reshaping comes before the cut, so the frame holds the changed text and the result must
    // still have the known shape.
    if (reshape) reshape(part);
    entry.sheetFrame = FrameOfEmptySheetPart(part);
    if (!entry.sheetFrame || seen[*sheet]) return std::nullopt;
    seen[*sheet] = true;
    entry.sheetIndex = *sheet;
  }
  // Each sheet from 0 to sheetCount - 1 must have been found; duplicates were refused in the loop.
  for (const bool found : seen)
    if (!found) return std::nullopt;
  return package;
}

}  // namespace spreadsheet::io
