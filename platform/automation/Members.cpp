#include "platform/automation/Members.h"

#include <cstring>
#include <stdexcept>

namespace automation {

namespace {

char lowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string FoldCase(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = lowerLetter(c);
  return folded;
}

Members::Members(std::initializer_list<Entry> entries) {
  published_.reserve(entries.size());
  for (const Entry& entry : entries) {
    Published member{entry.id, FoldCase(entry.name), entry.unlocked};
    std::string bits;
    for (const char c : member.lower) bits += c >= 'a' && c <= 'z' ? '\x20' : '\0';
    const size_t n = member.lower.size(), word = n >= 8 ? 8 : 4;
    if (n >= 4 && n <= 16) {
      std::memcpy(&member.head, member.lower.data(), word);
      std::memcpy(&member.tail, member.lower.data() + n - word, word);
      std::memcpy(&member.headBits, bits.data(), word);
      std::memcpy(&member.tailBits, bits.data() + n - word, word);
    }
    published_.push_back(std::move(member));
  }
  for (size_t i = 0; i < published_.size(); ++i)
    if (!byName_.emplace(published_[i].lower, static_cast<uint16_t>(i)).second)
      throw std::logic_error("A member is published twice: " + published_[i].lower);
}

std::optional<uint16_t> Members::placeOf(std::string_view name) const {
  const auto found = byName_.find(FoldCase(name));
  if (found == byName_.end()) return std::nullopt;
  return found->second;
}

Member Members::find(std::string_view name) const {
  const std::optional<uint16_t> place = placeOf(name);
  return place ? published_[*place].member() : Member{kUnknownMember, {}};
}

bool Members::Published::spelledSlowly(std::string_view name) const {
  for (size_t i = 0; i < name.size(); ++i)
    if (lowerLetter(name[i]) != lower[i]) return false;
  return true;
}

Member Members::resolveAnew(std::string_view name) const {
  const std::optional<uint16_t> place = placeOf(name);
  if (!place) return {kUnknownMember, {}};
  sites_[siteOf(name.data())].store(uint64_t(reinterpret_cast<uintptr_t>(name.data())) << 16 | *place,
                                    std::memory_order_relaxed);
  return published_[*place].member();
}

}  // namespace automation
