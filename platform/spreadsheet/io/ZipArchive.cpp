/*
 * Reads the entries of a zip file through libzip and checks their sizes against the limits given
 * to Open. Open must come first; it stores the limits and resets the running total. A read by name
 * finds its entry through Locate, a read by index names it through EntryName, and both pass
 * CheckedSize before anything is inflated. What comes out is then counted against the declared
 * size, and failures are thrown as ReadFailure.
 */
#include "platform/spreadsheet/io/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <memory>

#include "platform/spreadsheet/io/ReadFailure.h"

namespace spreadsheet::io {
namespace {

std::string OpenErrorReason(int code) {
  switch (code) {
    case ZIP_ER_NOENT: return "file not found";
    case ZIP_ER_NOZIP: return "not a zip archive";
    case ZIP_ER_INCONS: return "damaged zip archive";
    case ZIP_ER_MEMORY: return "out of memory";
    default: break;
  }
  // Other codes get libzip's own wording, copied into reason before zip_error_fini releases what
  // the error holds.
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string reason = zip_error_strerror(&error);
  zip_error_fini(&error);
  return reason;
}

// Lets a unique_ptr close the entry's handle on every way out, also when a read throws halfway.
struct ZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

ZipArchive::~ZipArchive() {
  if (zip_) zip_discard(zip_);
}

void ZipArchive::Open(const std::string& path, const ReadLimits& limits) {
  // The old archive is released and zip_ cleared before the new one is opened, so a failed
  // zip_open leaves the object closed rather than holding a stale pointer.
  if (zip_) zip_discard(zip_);
  zip_ = nullptr;
  limits_ = limits;
  totalRead_ = 0;
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) throw ReadFailure(OpenErrorReason(code));
  zip_ = archive;
  const zip_int64_t entries = zip_get_num_entries(zip_, 0);
  // zip_ is already set here, so an archive refused for its entry count is still released by the
  // destructor or the next Open.
  if (entries < 0 || static_cast<uint64_t>(entries) > limits_.maxZipEntries)
    throw ReadFailure("zip archive has more than " + std::to_string(limits_.maxZipEntries) +
                      " entries");
}

int64_t ZipArchive::Locate(const std::string& name) const {
  if (!zip_) throw ReadFailure("zip archive is not open");
  // Part names are case-insensitive in both OOXML and ODF packages.
  zip_int64_t index = zip_name_locate(zip_, name.c_str(), 0);
  // The exact name was tried first, so it wins when two entries differ only in case. The index
  // stays negative when neither search finds one.
  if (index < 0) index = zip_name_locate(zip_, name.c_str(), ZIP_FL_NOCASE);
  return index;
}

bool ZipArchive::Contains(const std::string& name) const { return Locate(name) >= 0; }

uint64_t ZipArchive::CheckedSize(const std::string& name, int64_t index, uint64_t cap) const {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &st) != 0)
    throw ReadFailure("'" + name + "': " + zip_strerror(zip_));
  // libzip sets a bit in valid for each field it could fill; without both sizes the checks below
  // would have nothing to go by.
  if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE))
    throw ReadFailure("'" + name + "': unknown size in zip archive");
  if (st.size > cap)
    throw ReadFailure("'" + name + "' inflates to more than " + std::to_string(cap) + " bytes");
  // Compare size > ratio * compressed without overflow: (size - 1) / compressed >= ratio.
  const bool tooDense = st.size > 0 && (st.comp_size == 0 ||
                                        (st.size - 1) / st.comp_size >= limits_.maxRatio);
  // With maxRatio 100 and 10 compressed bytes, 1000 bytes pass because 999 / 10 = 99, while 1001
  // are refused because 1000 / 10 = 100. An entry with content but no compressed bytes is refused
  // without dividing.
  if (tooDense)
    throw ReadFailure("'" + name + "' is compressed at a ratio over " +
                      std::to_string(limits_.maxRatio) + ":1");
  return st.size;
}

std::string ZipArchive::ReadEntry(const std::string& name, uint64_t cap) {
  const int64_t index = Locate(name);
  if (index < 0) throw ReadFailure("'" + name + "' is missing from the zip archive");
  const uint64_t declared = CheckedSize(name, index, cap);
  std::unique_ptr<zip_file_t, ZipFileCloser> file(
      zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0));
  if (!file) throw ReadFailure("'" + name + "': " + zip_strerror(zip_));
  // totalRead_ stays within maxTotalBytes, because a read adds at most the declared size admitted
  // here, so the subtraction cannot wrap.
  if (declared > limits_.maxTotalBytes - totalRead_)
    throw ReadFailure("zip archive inflates to more than " +
                      std::to_string(limits_.maxTotalBytes) + " bytes");
  // The declared size has passed the caps, so the part is inflated straight
  // into its final buffer; what really comes out is still counted.
  std::string data(declared, '\0');
  uint64_t got = 0;
  while (got < declared) {
    const zip_int64_t n = zip_fread(file.get(), data.data() + got, declared - got);
    if (n < 0) throw ReadFailure("'" + name + "': " + zip_file_strerror(file.get()));
    if (n == 0) break;
    got += static_cast<uint64_t>(n);
  }
  totalRead_ += got;
  char extra;
  // The loop stops at the declared size, so one more byte is asked for to notice an entry that
  // goes on past it.
  if (got == declared && zip_fread(file.get(), &extra, 1) > 0)
    throw ReadFailure("'" + name + "' inflates to more than its declared size");
  data.resize(got);
  if (data.size() != declared) throw ReadFailure("'" + name + "' is truncated");
  return data;
}

uint64_t ZipArchive::EntryCount() const {
  if (!zip_) throw ReadFailure("zip archive is not open");
  return static_cast<uint64_t>(zip_get_num_entries(zip_, 0));
}

std::string ZipArchive::EntryName(uint64_t index) const {
  const char* name = zip_ ? zip_get_name(zip_, index, 0) : nullptr;
  // Also reached when no archive is open or the index is past the last entry.
  if (!name) throw ReadFailure("unnamed part");
  return name;
}

void ZipArchive::ReadEntryInPieces(uint64_t index, uint64_t cap,
                                   const std::function<void(std::string_view)>& take) {
  const std::string name = EntryName(index);
  const uint64_t declared = CheckedSize(name, static_cast<int64_t>(index), cap);
  std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(zip_, index, 0));
  if (!file) throw ReadFailure(name + ": " + zip_strerror(zip_));
  char buffer[65536];
  uint64_t got = 0;
  zip_int64_t n;
  while ((n = zip_fread(file.get(), buffer, sizeof buffer)) > 0) {
    got += static_cast<uint64_t>(n);
    // Checked before the piece is handed over, so take does not get bytes past the declared size,
    // though it may already have had earlier pieces when this throws.
    if (got > declared) throw ReadFailure("'" + name + "' inflates to more than its declared size");
    take(std::string_view(buffer, static_cast<size_t>(n)));
  }
  // Reading to the end is what makes libzip check the part's CRC.
  if (n < 0) throw ReadFailure(name + ": " + zip_file_strerror(file.get()));
}

}  // namespace spreadsheet::io
