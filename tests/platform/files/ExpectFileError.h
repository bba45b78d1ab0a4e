#pragma once
// The check that a write failed as users are told it did.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/files/FileError.h"

namespace testing_files {

// Runs action, which must throw FileError for path with errorNumber and
// reason: the system's text for errorNumber unless given.
inline void ExpectFileError(const std::string& path, int errorNumber, const std::function<void()>& action,
                            std::string reason = {}) {
  if (reason.empty()) reason = std::strerror(errorNumber);
  try {
    action();
    ADD_FAILURE() << "no FileError for " << path;
  } catch (const files::FileError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file " + path + ": " + reason);
    EXPECT_EQ(e.Path(), path);
    EXPECT_EQ(e.ErrorNumber(), errorNumber) << std::strerror(e.ErrorNumber());
    EXPECT_EQ(e.Reason(), reason);
  }
}

}  // namespace testing_files
