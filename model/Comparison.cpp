/*
 * Compares two printouts in two passes joined by hash indexes. The first pass collects the older
 * printout's blocks by link and layout; the second gives each newer block an index into that
 * collection or a negative code, and notes which links are still there. What the second pass did
 * not note is then listed as gone, with directions from the journal.
 */
#include "model/Comparison.h"

#include <unordered_map>
#include <unordered_set>

#include "model/LinkKey.h"

namespace {

// A link in one layout: a block that changed layout is compared with nothing.
struct LaidOutKey {
  LinkKey link;
  int32_t layout;
  bool operator==(const LaidOutKey&) const = default;
};

struct LaidOutKeyHash {
  size_t operator()(const LaidOutKey& k) const { return LinkKeyHash{}(k.link) * 31 + uint32_t(k.layout); }
};

}  // namespace

Comparison CompareRecords(const sTeck<tApoint>& older, const sTeck<tApoint>& newer,
                          const sTeck<Small_tApoint>& journal) {
  Comparison result;
  std::unordered_map<LaidOutKey, int, LaidOutKeyHash> firstOlder;
  firstOlder.reserve(static_cast<size_t>(older.Count()));
  for (const Elem<tApoint>* e = older.Head; e; e = e->Next) {
    const tApoint& p = e->Data;
    if (!AddressRead(p)) continue;
    // The size before the push is the index the block is about to get. A repeated link and layout
    // is not inserted, so the first block stays.
    if (firstOlder.emplace(LaidOutKey{KeyOf(p), p.Layout}, static_cast<int>(result.earlier.size())).second)
      result.earlier.push_back(p);
  }

  std::unordered_set<LinkKey, LinkKeyHash> stillPrinted;
  stillPrinted.reserve(static_cast<size_t>(newer.Count()));
  result.basis.reserve(static_cast<size_t>(newer.Count()));
  for (const Elem<tApoint>* e = newer.Head; e; e = e->Next) {
    const tApoint& p = e->Data;
    if (!AddressRead(p)) {
      // An unreadable block still gets an entry, which keeps basis in step with newer.
      result.basis.push_back(Comparison::kUnreadable);
      continue;
    }
    stillPrinted.insert(KeyOf(p));
    const auto found = firstOlder.find(LaidOutKey{KeyOf(p), p.Layout});
    result.basis.push_back(found == firstOlder.end() ? Comparison::kNew : found->second);
  }

  // `earlier` holds every link the older printout has, in its order, though
  // a link printed in both layouts stands there twice.
  const auto directions = FirstDirections(journal);
  std::unordered_set<LinkKey, LinkKeyHash> listed;
  for (const tApoint& p : result.earlier) {
    const LinkKey key = KeyOf(p);
    // The test leaves layout out: a link that only changed layout is new in basis, yet not gone.
    // The insert into listed drops the second entry of a link printed in both layouts.
    if (stillPrinted.count(key) || !listed.insert(key).second) continue;
    const auto direction = directions.find(key);
    result.gone.push_back({direction == directions.end() ? std::string() : direction->second, key.ltg1, key.ltg2,
                           key.pdcLink});
  }
  return result;
}
