/*
 * Turns sheets and cells into length-prefixed records on a file descriptor and back again. Each
 * writer call builds one payload and passes it to Put, which prefixes kind and length. On the
 * other side Next asks Fill for a header, then for the whole record, and only then moves at_ past
 * it. Unread input stays in buffer_ from at_ on, so one read may serve several records.
 */
#include "platform/spreadsheet/io/CellStream.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/spreadsheet/io/ReadFailure.h"

namespace spreadsheet::io {
namespace {

// Record layout: kind (1 byte), payload length (4 bytes), payload.
constexpr size_t kHeader = 5;

// Numbers travel in the machine's own byte order, which ReadU32 expects in turn, so both ends must
// run on the same kind of machine.
void AppendU32(std::string& out, uint32_t value) {
  char bytes[4];
  std::memcpy(bytes, &value, 4);
  out.append(bytes, 4);
}

uint32_t ReadU32(const std::string& in, size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, in.data() + at, 4);
  return value;
}

std::string EncodeValue(const CellValue& value) {
  std::string out;
  if (const auto* number = std::get_if<double>(&value)) {
    out += 'n';
    out.append(reinterpret_cast<const char*>(number), sizeof(double));
  } else if (const auto* flag = std::get_if<bool>(&value)) {
    out += *flag ? 'T' : 'F';
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    out += 's';
    out += *text;
  }
  return out;
}

// Undoes EncodeValue. No bytes at all means a value that is neither number, flag nor text; an
// empty text still has its 's' and so stays distinct.
CellValue DecodeValue(const std::string& data) {
  if (data.empty()) return {};
  if (data[0] == 'n' && data.size() == 1 + sizeof(double)) {
    double number = 0;
    std::memcpy(&number, data.data() + 1, sizeof(double));
    return number;
  }
  if (data[0] == 'T' || data[0] == 'F') return data[0] == 'T';
  if (data[0] == 's') return data.substr(1);
  throw ReadFailure("malformed cell stream");
}

}  // namespace

bool CellStreamWriter::Put(char kind, const std::string& payload) {
  std::string record(1, kind);
  AppendU32(record, static_cast<uint32_t>(payload.size()));
  record += payload;
  // A pipe may take only part of a record, so the loop goes on from the first unwritten byte.
  for (size_t done = 0; done < record.size();) {
    const ssize_t n = ::write(fd_, record.data() + done, record.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool CellStreamWriter::AddSheet(const std::string& name) { return Put('S', name); }
bool CellStreamWriter::Failure(const std::string& reason) { return Put('E', reason); }
bool CellStreamWriter::End() { return Put('D', {}); }

bool CellStreamWriter::AddCell(uint32_t row, uint32_t column, const CellValue& value) {
  std::string payload;
  AppendU32(payload, row);
  AppendU32(payload, column);
  return Put('C', payload + EncodeValue(value));
}

bool CellStreamReader::Fill(size_t count) {
  while (buffer_.size() - at_ < count) {
    // Dropping consumed bytes resets at_, so callers must not keep an offset into buffer_ across a
    // call.
    if (at_ > 0) {
      buffer_.erase(0, at_);
      at_ = 0;
    }
    char chunk[65536];
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(n));
  }
  return true;
}

std::string CellStreamReader::Take(size_t count) {
  std::string out = buffer_.substr(at_, count);
  at_ += count;
  return out;
}

CellRecord CellStreamReader::Next() {
  CellRecord record;
  if (!Fill(kHeader)) return record;
  const char kind = buffer_[at_];
  const uint32_t length = ReadU32(buffer_, at_ + 1);
  // Checked before the payload is buffered, so a bad length cannot make the buffer grow without
  // bound. A text cell's payload is 9 bytes longer than its text (row, column, tag), which the 16
  // spare bytes cover.
  if (length > maxText_ + 16) throw ReadFailure("a cell holds more than " +
                                                std::to_string(maxText_) + " bytes of text");
  // A stream that ends inside a record gives Closed, just as one that ends between records does.
  if (!Fill(kHeader + length)) return record;
  at_ += kHeader;
  const std::string payload = Take(length);
  switch (kind) {
    case 'S': record.kind = CellRecord::Sheet; record.text = payload; break;
    case 'E': record.kind = CellRecord::Failure; record.text = payload; break;
    case 'D': record.kind = CellRecord::End; break;
    case 'C':
      if (payload.size() < 8) throw ReadFailure("malformed cell stream");
      record.kind = CellRecord::Cell;
      record.row = ReadU32(payload, 0);
      record.column = ReadU32(payload, 4);
      record.value = DecodeValue(payload.substr(8));
      break;
    default: throw ReadFailure("malformed cell stream");
  }
  return record;
}

}  // namespace spreadsheet::io
