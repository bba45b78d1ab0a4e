/*
 * Holds a type's member names folded to lower case and finds one by a linear scan. The constructor
 * fills the table once and nothing here changes it later, so the name a found Member carries, a
 * view into the table's own string, stays good as long as the table does.
 */
#include "platform/automation/Members.h"

#include <stdexcept>

namespace automation {

namespace {

char LowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view name, const std::string& lower) {
  if (name.size() != lower.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (LowerLetter(name[i]) != lower[i]) return false;
  return true;
}

}  // namespace

std::string FoldCase(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = LowerLetter(c);
  return folded;
}

Members::Members(std::initializer_list<Entry> entries) {
  for (const Entry& entry : entries) {
    // Searches the entries stored so far, so names differing only in case, such as "Add" and
    // "add", count as duplicates.
    if (Find(entry.name).id != kUnknownMember)
      throw std::logic_error(std::string("A member is published twice: ") + entry.name);
    named_.push_back({entry.id, FoldCase(entry.name), entry.unlocked});
  }
}

// Every call looks its name up anew: remembering each call site's member
// saved 9% of WriteTable's instructions at 10,000 links (bench/engine_forms.sh).
Member Members::Find(std::string_view name) const {
  for (const Named& member : named_)
    if (SameIgnoringCase(name, member.lower)) return {member.id, member.lower, member.unlocked};
  return {kUnknownMember, {}};
}

}  // namespace automation
