#pragma once
// The members an automation object type answers to, published once per type
// as GetIDsOfNames answers them: each name with its id, its letter case
// folded once. A call then finds its member by id.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
  Member find(std::string_view name) const;

  // As find, and remembered by where the name's text lies, so that a call
  // site pays for its name once: later calls compare the name with the one
  // remembered and are done.
  Member resolve(std::string_view name) const {
    const uint64_t known = sites_[siteOf(name.data())].load(std::memory_order_relaxed);
    const uint64_t place = known & 0xffff;
    if (known >> 16 == reinterpret_cast<uintptr_t>(name.data()) && place < published_.size() &&
        published_[place].spelledAs(name))
      return published_[place].member();
    return resolveAnew(name);
  }

 private:
  // A published name, and the words that tell at once whether a name of 4
  // to 16 letters is it: its first and last 8 (or 4) letters in lower case,
  // and 0x20 where those are letters. A letter ORed with 0x20 is its small
  // form and no other character is, so the test is exact.
  struct Published {
    MemberId id;
    std::string lower;
    bool unlocked;
    uint64_t head = 0, tail = 0, headBits = 0, tailBits = 0;

    Member member() const { return {id, lower, unlocked}; }

    bool spelledAs(std::string_view name) const {
      const size_t n = name.size();
      if (n != lower.size()) return false;
      if (n >= 8 && n <= 16)
        return (load<uint64_t>(name.data()) | headBits) == head &&
               (load<uint64_t>(name.data() + n - 8) | tailBits) == tail;
      if (n >= 4 && n < 8)
        return (load<uint32_t>(name.data()) | uint32_t(headBits)) == uint32_t(head) &&
               (load<uint32_t>(name.data() + n - 4) | uint32_t(tailBits)) == uint32_t(tail);
      return spelledSlowly(name);
    }
    bool spelledSlowly(std::string_view name) const;
  };

  template <class Word>
  static Word load(const char* p) {
    Word word;
    std::memcpy(&word, p, sizeof word);
    return word;
  }
  static size_t siteOf(const char* text) {
    const auto address = reinterpret_cast<uintptr_t>(text);
    return (address ^ (address >> 6) ^ (address >> 12)) % 64;
  }
  // The place in published_ of `name`, in any letter case.
  std::optional<uint16_t> placeOf(std::string_view name) const;
  Member resolveAnew(std::string_view name) const;

  std::vector<Published> published_;
  std::unordered_map<std::string_view, uint16_t> byName_;  // lower-case name -> place in published_
  // Per place: the address of a name's text (above the low 16 bits) and the
  // place in published_ it resolved to. Whatever a race leaves here is
  // checked against the name before it is used.
  mutable std::array<std::atomic<uint64_t>, 64> sites_{};
};

// The ASCII name in lower case; other bytes as they are.
std::string FoldCase(std::string_view name);

}  // namespace automation
