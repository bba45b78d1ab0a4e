#pragma once
// What the workbook readers and the xlsx writer raise: "Cannot open workbook
// '<path>': <reason>" or "Cannot save workbook '<path>': <reason>". The
// application's objects hand it on to their callers as an automation error.
#include <stdexcept>
#include <string>

namespace spreadsheet {

class WorkbookFileError : public std::runtime_error {
 public:
  explicit WorkbookFileError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace spreadsheet
