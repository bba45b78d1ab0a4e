#pragma once
// The failure of writing a file, as users see it.
#include <stdexcept>
#include <string>

namespace files {

// The reason given when a FIFO given as an output has no reader.
inline constexpr const char* kNobodyReadsReason = "nobody reads the FIFO";

// "Cannot create file PATH: REASON". The words before the colon are the
// ones the desktop program has always shown; the reason follows them.
class FileError : public std::runtime_error {
 public:
  // The system's text for errorNumber is the reason.
  FileError(const std::string& path, int errorNumber);
  FileError(const std::string& path, int errorNumber, std::string reason);

  const std::string& Path() const { return path_; }
  // The errno value behind the failure.
  int ErrorNumber() const { return errorNumber_; }
  // Short English reason, without the path.
  const std::string& Reason() const { return reason_; }

 private:
  std::string path_;
  int errorNumber_;
  std::string reason_;
};

}  // namespace files
