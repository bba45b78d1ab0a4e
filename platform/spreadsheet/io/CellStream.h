#pragma once
// Sheets and cell values sent through a pipe, from a reader working in a
// child process to the parent that owns the Workbook.
#include <cstdint>
#include <string>

#include "platform/spreadsheet/model/Model.h"

namespace spreadsheet::io {

// Writes records to a file descriptor; each call returns false once the
// other end is gone.
class CellStreamWriter {
 public:
  explicit CellStreamWriter(int fd) : fd_(fd) {}
  bool AddSheet(const std::string& name);
  bool AddCell(uint32_t row, uint32_t column, const CellValue& value);
  bool Failure(const std::string& reason);
  bool End();

 private:
  bool Put(char kind, const std::string& payload);
  int fd_;
};

// One record read back.
struct CellRecord {
  enum Kind { Sheet, Cell, Failure, End, Closed } kind = Closed;
  std::string text;  // sheet name or failure reason
  uint32_t row = 0;
  uint32_t column = 0;
  CellValue value;
};

// Reads records from a file descriptor; throws ReadFailure on a malformed
// stream. Texts longer than `maxText` bytes are refused.
class CellStreamReader {
 public:
  CellStreamReader(int fd, uint64_t maxText) : fd_(fd), maxText_(maxText) {}
  CellRecord Next();

 private:
  bool Fill(size_t count);
  std::string Take(size_t count);
  int fd_;
  uint64_t maxText_;
  std::string buffer_;
  size_t at_ = 0;
};

}  // namespace spreadsheet::io
