#pragma once
// The members an automation object type answers to, published once per type
// as GetIDsOfNames answers them: each name with its id, its letter case
// folded once. A call then finds its member by id.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace automation {

using MemberId = int32_t;
constexpr MemberId kUnknownMember = -1;

// A member as a call reaches it: its id, and its lower-case name for the
// messages of a failed call.
struct Member {
  MemberId id;
  std::string_view name;
};

class Members {
 public:
  struct Entry {
    MemberId id;
    const char* name;  // as the object model spells it
  };
  // Ids are small and distinct; one id may have several names.
  Members(std::initializer_list<Entry> entries);
  Members(const Members&) = delete;
  Members& operator=(const Members&) = delete;

  // The id of `name` in any letter case; kUnknownMember when there is none.
  MemberId find(std::string_view name) const;
  // The member's lower-case name under the id found for `name`.
  std::string_view lowerName(std::string_view name) const;
  // Distinct for every table made in the process, so that what is
  // remembered of one is never taken for another made at its address.
  uint64_t serial() const { return serial_; }

 private:
  uint64_t serial_;
  std::unordered_map<std::string, MemberId> ids_;  // by lower-case name
};

// The ASCII name in lower case; other bytes as they are.
std::string FoldCase(std::string_view name);

}  // namespace automation
