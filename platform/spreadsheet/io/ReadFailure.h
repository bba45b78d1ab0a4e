#pragma once
// What the format readers throw: the reason only. readWorkbookFile adds
// what failed and the file's path.
#include <stdexcept>
#include <string>

namespace spreadsheet::io {

class ReadFailure : public std::runtime_error {
 public:
  explicit ReadFailure(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace spreadsheet::io
