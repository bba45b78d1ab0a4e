#pragma once
// The members an automation object type answers to, published once per type
// as GetIDsOfNames answers them: each name with its id. A call finds its
// member by name, in any letter case, and the type runs it by id.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace automation {

using MemberId = int32_t;
constexpr MemberId kUnknownMember = -1;

// A member as a call reaches it: its id, its lower-case name for the
// messages of a failed call, and whether it runs outside the server's lock.
struct Member {
  MemberId id;
  std::string_view name;
  bool unlocked = false;
};

class Members {
 public:
  struct Entry {
    MemberId id;
    const char* name;  // as the object model spells it
    // Reads or writes a file: the type's dispatchUnlocked runs it.
    bool unlocked = false;
  };
  // Ids are small and distinct; one id may have several names.
  Members(std::initializer_list<Entry> entries);
  Members(const Members&) = delete;
  Members& operator=(const Members&) = delete;

  // The member `name` stands for, in any letter case; its id is
  // kUnknownMember (and its name empty) when the type has no such member.
  Member Find(std::string_view name) const;

 private:
  struct Named {
    MemberId id;
    std::string lower;
    bool unlocked;
  };
  std::vector<Named> named_;
};

// The ASCII name in lower case; other bytes as they are.
std::string FoldCase(std::string_view name);

}  // namespace automation
