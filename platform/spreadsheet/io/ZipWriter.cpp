/*
 * Builds a zip file front to back: headers and data go through Put into a buffer and on to the
 * file, and Finish adds the directory that lists them. WriteHeader notes each header and its
 * position in entries_ and offsets_, which run in parallel and feed that directory. A streamed
 * entry takes BeginEntry, then Append for each piece, then EndEntry before another entry starts,
 * since EndEntry patches the last one. Without Finish, the destructor just closes the descriptor
 * and drops what is still buffered.
 */
#include "platform/spreadsheet/io/ZipWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace spreadsheet::io {
namespace {

constexpr size_t kBufferBytes = 1 << 20;
constexpr uint64_t kZip32Max = std::numeric_limits<uint32_t>::max();
// The signature takes 4 bytes, then version, flags, method, time and date take 2 each: 4 + 5 * 2 =
// 14. The CRC and both sizes follow in a row.
constexpr size_t kCrcOffset = 14;  // from the start of a local header

void Le16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8 & 0xFF);
}

void Le32(std::string& out, uint64_t value) {
  Le16(out, static_cast<uint32_t>(value & 0xFFFF));
  Le16(out, static_cast<uint32_t>(value >> 16 & 0xFFFF));
}

// The fields that the local header and the central record share, from the
// version needed to the file name's length.
void CommonFields(std::string& out, const ZipEntryHeader& header) {
  Le16(out, 20);  // version needed: deflate
  Le16(out, 0);   // flags
  Le16(out, header.method);
  Le16(out, header.dosTime);
  Le16(out, header.dosDate);
  Le32(out, header.crc);
  Le32(out, header.compressedSize);
  Le32(out, header.size);
  Le16(out, static_cast<uint32_t>(header.name.size()));
  Le16(out, 0);  // extra field length
}

}  // namespace

ZipWriter::ZipWriter(const std::string& path) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) Fail(errno);
  buffer_.reserve(kBufferBytes);
}

ZipWriter::~ZipWriter() {
  if (fd_ >= 0) ::close(fd_);
}

void ZipWriter::AddRaw(const ZipEntryHeader& header, std::string_view compressed) {
  // This header is not patched later, so its CRC and sizes must already be right.
  WriteHeader(header);
  Put(compressed);
}

void ZipWriter::BeginEntry(const std::string& name, uint16_t dosTime, uint16_t dosDate) {
  // The CRC and sizes go out as zeros, holding the place until EndEntry.
  WriteHeader(ZipEntryHeader{.name = name, .method = 8, .dosTime = dosTime, .dosDate = dosDate});
}

void ZipWriter::Append(std::string_view compressed) { Put(compressed); }

void ZipWriter::EndEntry(uint32_t crc, uint64_t size) {
  ZipEntryHeader& header = entries_.back();
  const uint64_t offset = offsets_.back();
  header.crc = crc;
  header.size = size;
  // All that was put since the header began, less its 30 fixed bytes and the name. With offset
  // 100, a 5-byte name and written_ at 1135, that is 1000.
  header.compressedSize = written_ - offset - 30 - header.name.size();
  if (header.size > kZip32Max || header.compressedSize > kZip32Max) Fail(EFBIG);
  std::string fields;
  Le32(fields, header.crc);
  Le32(fields, header.compressedSize);
  Le32(fields, header.size);
  // The header may still be in the buffer, and writing it out later would put the zeros back over
  // the patch. pwrite leaves the file position alone, so the next Flush goes on at the end.
  Flush();
  if (::pwrite(fd_, fields.data(), fields.size(), static_cast<off_t>(offset + kCrcOffset)) !=
      static_cast<ssize_t>(fields.size()))
    Fail(errno);
}

void ZipWriter::Finish() {
  const uint64_t directoryStart = written_;
  std::string record;
  for (size_t i = 0; i < entries_.size(); ++i) {
    record.clear();
    Le32(record, 0x02014b50);
    Le16(record, 20);  // made by: version 2.0, MS-DOS attributes
    CommonFields(record, entries_[i]);
    Le16(record, 0);  // comment length
    Le16(record, 0);  // disk
    Le16(record, 0);  // internal attributes
    Le32(record, 0);  // external attributes
    Le32(record, offsets_[i]);
    record += entries_[i].name;
    Put(record);
  }
  const uint64_t directoryBytes = written_ - directoryStart;
  record.clear();
  Le32(record, 0x06054b50);
  Le16(record, 0);
  Le16(record, 0);
  Le16(record, static_cast<uint32_t>(entries_.size()));
  Le16(record, static_cast<uint32_t>(entries_.size()));
  Le32(record, directoryBytes);
  Le32(record, directoryStart);
  Le16(record, 0);
  Put(record);
  Flush();
  struct stat status {};
  if (::fstat(fd_, &status) != 0) Fail(errno);
  // A short file means a write went missing without saying so.
  if (static_cast<uint64_t>(status.st_size) != written_) Fail(EIO);
  const int fd = fd_;
  // Cleared first, so the destructor does not close the descriptor again when close reports an
  // error.
  fd_ = -1;
  if (::close(fd) != 0) Fail(errno);
}

void ZipWriter::WriteHeader(const ZipEntryHeader& header) {
  // The entry count has to fit a 16-bit field, and written_ is about to become this header's
  // 32-bit offset.
  if (entries_.size() >= 0xFFFF || written_ > kZip32Max) Fail(EFBIG);
  entries_.push_back(header);
  offsets_.push_back(written_);
  std::string local;
  Le32(local, 0x04034b50);
  CommonFields(local, header);
  local += header.name;
  Put(local);
}

void ZipWriter::Put(std::string_view bytes) {
  // Buffered bytes count too, so written_ is the file position of the next byte, whatever has been
  // flushed.
  written_ += bytes.size();
  // A piece of 100,000 bytes on top of 1,000,000 buffered would pass 1,048,576, so the buffer goes
  // out first, which also keeps the bytes in order.
  if (buffer_.size() + bytes.size() > kBufferBytes) Flush();
  if (bytes.size() >= kBufferBytes) {
    buffer_.assign(bytes);
    Flush();
    return;
  }
  buffer_.append(bytes);
}

void ZipWriter::Flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t wrote = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    // A short write is no failure: the loop goes on from done. A write of nothing sets no errno,
    // so it is reported as a full disk.
    if (wrote <= 0) Fail(wrote < 0 ? errno : ENOSPC);
    done += static_cast<size_t>(wrote);
  }
  buffer_.clear();
}

void ZipWriter::Fail(int errorNumber) { throw ZipWriteError(std::strerror(errorNumber)); }

}  // namespace spreadsheet::io
