#pragma once
// Writing an output whole. A regular file, or a new one, gets its new
// contents in a temporary file beside it, renamed over it at the end: a
// failure, a full disk or a size limit leaves the old file as it was, and
// so does a kill, though that may leave the temporary file behind. A
// character device or a FIFO is written into and stays what it is.
// classifyOutput (OutputTarget.h) decides which a path is.
#include <string>
#include <string_view>

#include "platform/files/FileError.h"
#include "platform/files/OutputTarget.h"
#include "platform/files/UniqueFd.h"

namespace files {

// Writes exactly bytes to the output at path: replaces a regular file (or
// makes a new one), writes into a device or a FIFO, writes to standard
// output for "-". Throws FileError; a regular file is then as it was.
void WriteFileWhole(const std::string& path, std::string_view bytes);

// For writers that make their file by name and seek in it (a workbook):
// they write TempPath(), then Commit() puts it in place as WriteFileWhole
// would its bytes. Without Commit() the temporary file is removed and the
// output is untouched.
class OutputFile {
 public:
  // Creates an empty temporary file: beside a file to replace, in the
  // temporary folder for a device or a FIFO, which is opened now, so that a
  // FIFO nobody reads fails before any work is done. Standard output is
  // refused: it is for text. Throws FileError.
  explicit OutputFile(std::string path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::string& Path() const { return path_; }
  const std::string& TempPath() const { return tempPath_; }
  // The temporary file's folder, where the writer's own scratch files
  // belong: a full disk there is one the output cannot be made on.
  const std::string& TempFolder() const { return tempFolder_; }

  // Appends bytes to the temporary file; throws FileError.
  void Write(std::string_view bytes);
  // Renames the temporary file, flushed to disk, over the file to replace,
  // or copies it into the device or FIFO and removes it; throws FileError
  // (the temporary file is then removed).
  void Commit();

 private:
  void CreateTemp();
  void ReplaceTarget();
  void CopyIntoTarget();
  [[noreturn]] void Fail(int errorNumber);
  void Discard() noexcept;

  std::string path_;
  OutputTarget target_;
  std::string tempFolder_;
  std::string tempPath_;
  UniqueFd temp_;
  UniqueFd sink_;  // the device or FIFO written into
};

}  // namespace files
