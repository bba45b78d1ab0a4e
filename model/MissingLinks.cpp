#include "model/MissingLinks.h"

#include <unordered_set>

#include "model/LinkKey.h"

MissingLinks FindMissingLinks(const sTeck<tApoint>& points, const sTeck<Small_tApoint>& links) {
  MissingLinks found;
  std::unordered_set<LinkKey, LinkKeyHash> printed, inJournal;
  printed.reserve(static_cast<size_t>(points.Count()));
  inJournal.reserve(static_cast<size_t>(links.Count()));
  for (const Elem<tApoint>* e = points.Head; e; e = e->Next)
    if (AddressRead(e->Data)) printed.insert(KeyOf(e->Data));
  for (const Elem<Small_tApoint>* e = links.Head; e; e = e->Next) {
    inJournal.insert(KeyOf(e->Data));
    if (!printed.count(KeyOf(e->Data))) found.notPrinted.push_back(e->Data);
  }
  for (const Elem<tApoint>* e = points.Head; e; e = e->Next) {
    const tApoint& p = e->Data;
    if (!AddressRead(p))
      ++found.unreadable;
    else if (!inJournal.count(KeyOf(p)))
      found.notInJournal.push_back({"", p.Ltg1, p.Ltg2, p.PdcLink});
  }
  return found;
}
