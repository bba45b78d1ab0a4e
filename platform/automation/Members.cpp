#include "platform/automation/Members.h"

#include <atomic>
#include <stdexcept>

namespace automation {

std::string FoldCase(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

namespace {
std::atomic<uint64_t> tablesMade{0};
}  // namespace

Members::Members(std::initializer_list<Entry> entries) : serial_(++tablesMade) {
  for (const Entry& entry : entries)
    if (!ids_.emplace(FoldCase(entry.name), entry.id).second)
      throw std::logic_error(std::string("A member is published twice: ") + entry.name);
}

MemberId Members::find(std::string_view name) const {
  const auto found = ids_.find(FoldCase(name));
  return found == ids_.end() ? kUnknownMember : found->second;
}

std::string_view Members::lowerName(std::string_view name) const {
  const auto found = ids_.find(FoldCase(name));
  return found == ids_.end() ? std::string_view() : std::string_view(found->first);
}

}  // namespace automation
