#pragma once
// Whole-file replacement that never leaves half a file: the new contents go
// to a temporary file beside the target, which is renamed over it at the end.
#include <stdexcept>
#include <string>
#include <string_view>

namespace files {

// Raised when a file cannot be written; the message is what users see.
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& path, int errorNumber);
  const std::string& path() const { return path_; }
  // The errno value behind the failure, for logs.
  int errorNumber() const { return errorNumber_; }

 private:
  std::string path_;
  int errorNumber_;
};

// Replaces the file at path with exactly bytes, or leaves the old file as it
// was and throws FileError.
void writeFileWhole(const std::string& path, std::string_view bytes);

// For writers that open the file themselves: they write tempPath(), then
// commit() renames it over the target (the file a symbolic link points to,
// not the link). Without commit() the temporary file is removed and the
// target is untouched.
class AtomicReplace {
 public:
  // Creates an empty temporary file in the target's folder; throws FileError.
  explicit AtomicReplace(std::string path);
  ~AtomicReplace();
  AtomicReplace(const AtomicReplace&) = delete;
  AtomicReplace& operator=(const AtomicReplace&) = delete;

  const std::string& path() const { return path_; }
  const std::string& tempPath() const { return tempPath_; }

  // Appends bytes to the temporary file; throws FileError.
  void write(std::string_view bytes);
  // Flushes the temporary file to disk and renames it over the target;
  // throws FileError (the temporary file is then removed).
  void commit();

 private:
  [[noreturn]] void fail(int errorNumber);
  void discard() noexcept;

  std::string path_;
  std::string target_;  // path_ with a symbolic link followed
  std::string tempPath_;
  int fd_ = -1;
};

}  // namespace files
