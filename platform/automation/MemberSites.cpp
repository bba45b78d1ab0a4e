#include "platform/automation/MemberSites.h"

#include <cstdint>
#include <cstring>

namespace automation {

namespace {

// A site is known by where its name's text lies and what it says (a buffer
// reused for another name must not inherit the first one's id), and by the
// type's table.
struct Site {
  uint64_t table = 0;  // Members::serial(); 0 for an empty place
  const char* text = nullptr;
  uint32_t size = 0;
  char spelled[32];
  Member member{kUnknownMember, {}};
};

constexpr size_t kSites = 256;
// One per thread: no lock, and a site resolved on one thread costs another
// thread one lookup of its own.
thread_local Site sites[kSites];

size_t placeOf(uint64_t table, const char* text) {
  const auto key = reinterpret_cast<uintptr_t>(text) ^ (table * 0x9E3779B97F4A7C15u);
  return (key ^ (key >> 17)) % kSites;
}

}  // namespace

Member ResolveMember(const Members& members, std::string_view name, std::string& folded) {
  Site& site = sites[placeOf(members.serial(), name.data())];
  if (site.table == members.serial() && site.text == name.data() && site.size == name.size() &&
      std::memcmp(site.spelled, name.data(), name.size()) == 0)
    return site.member;
  const MemberId id = members.find(name);
  if (id == kUnknownMember) {
    folded = FoldCase(name);
    return {kUnknownMember, folded};
  }
  const Member member{id, members.lowerName(name)};
  if (name.size() <= sizeof site.spelled) {
    site.table = members.serial();
    site.text = name.data();
    site.size = static_cast<uint32_t>(name.size());
    std::memcpy(site.spelled, name.data(), name.size());
    site.member = member;
  }
  return member;
}

}  // namespace automation
