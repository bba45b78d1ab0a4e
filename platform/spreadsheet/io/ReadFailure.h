#pragma once
// What the format readers throw: the reason only. readWorkbookFile adds
// what failed and the file's path.
#include <string>

#include "platform/automation/Error.h"

namespace spreadsheet::io {

class ReadFailure : public automation::Error {
 public:
  explicit ReadFailure(const std::string& reason) : automation::Error(reason) {}
};

}  // namespace spreadsheet::io
