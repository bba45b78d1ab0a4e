#pragma once
// Whether two names lead to one file, so that an output that is also an
// input can be refused before anything is written.
#include <string>

namespace files {

// True when a and b name the same existing file: the same device and inode,
// whether through the same path, a symbolic link or a hard link. False when
// either does not exist or cannot be examined.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace files
