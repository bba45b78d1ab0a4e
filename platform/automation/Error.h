#pragma once
// The automation error: what a failed late-bound call raises in the caller.
#include <stdexcept>
#include <string>

namespace automation {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace automation
