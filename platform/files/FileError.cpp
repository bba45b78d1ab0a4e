/*
 * Composes the error message once and keeps its parts beside it.
 */
#include "platform/files/FileError.h"

#include <system_error>
#include <utility>

namespace files {

FileError::FileError(const std::string& path, int errorNumber)
    : FileError(path, errorNumber, std::error_code(errorNumber, std::generic_category()).message()) {}

// The base is built before the members, so the message has copied reason before it is moved.
FileError::FileError(const std::string& path, int errorNumber, std::string reason)
    : std::runtime_error("Cannot create file " + path + ": " + reason),
      path_(path),
      errorNumber_(errorNumber),
      reason_(std::move(reason)) {}

}  // namespace files
