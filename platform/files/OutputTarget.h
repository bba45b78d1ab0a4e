#pragma once
// What an output path names decides how it is written, the same way for
// every writer: a regular file, or none yet, is replaced whole; a character
// device or a FIFO is written into and never replaced (a terminal, a pipe to
// another program, /dev/null stay what they are); "-" is the standard
// output. A directory, a socket and a block device are refused.
#include <string>
#include <string_view>

#include "platform/files/UniqueFd.h"

namespace files {

// The name command lines give the standard output.
inline constexpr std::string_view kStandardOutput = "-";

enum class OutputKind {
  Replaced,        // a regular file, or nothing yet
  WrittenInto,     // a character device or a FIFO
  StandardOutput,  // "-"
};

struct OutputTarget {
  OutputKind kind;
  // For Replaced, where the new file goes: a symbolic link is followed, so
  // that the link stays and the file it points to is replaced. Otherwise the
  // path as given.
  std::string path;
};

// Looks at what path names now; throws FileError when it is nothing that
// may be written. A path that cannot be examined counts as a new file, whose
// creation will tell why it fails.
OutputTarget ClassifyOutput(const std::string& path);

// Opens a character device or FIFO for writing. A FIFO that nobody reads
// fails at once (ENXIO) instead of waiting for a reader; one that has a
// reader then takes writes that wait for it as usual. Throws FileError.
UniqueFd OpenToWriteInto(const std::string& path);

// Writes all of bytes to fd, the output at path; throws FileError.
void WriteAllInto(int fd, std::string_view bytes, const std::string& path);

}  // namespace files
