/*
 * Compares journal and printout in both directions through two sets of link keys, then words the
 * result as a list of findings and a one-line summary.
 */
#include "model/MissingLinks.h"

#include <unordered_set>

#include "model/LinkKey.h"

MissingLinks FindMissingLinks(const sTeck<tApoint>& points, const sTeck<Small_tApoint>& links) {
  MissingLinks found;
  // printed must be complete before the journal is walked, and inJournal before the second walk
  // over the blocks, hence three loops.
  std::unordered_set<LinkKey, LinkKeyHash> printed, inJournal;
  printed.reserve(static_cast<size_t>(points.Count()));
  inJournal.reserve(static_cast<size_t>(links.Count()));
  for (const Elem<tApoint>* e = points.Head; e; e = e->Next)
    if (AddressRead(e->Data)) printed.insert(KeyOf(e->Data));
  for (const Elem<Small_tApoint>* e = links.Head; e; e = e->Next) {
    inJournal.insert(KeyOf(e->Data));
    // Nothing removes repeats here or below: a link in two unanswered rows is reported twice.
    if (!printed.count(KeyOf(e->Data))) found.notPrinted.push_back(e->Data);
  }
  for (const Elem<tApoint>* e = points.Head; e; e = e->Next) {
    const tApoint& p = e->Data;
    // Unreadable blocks are counted before any lookup, so their placeholder key is never reported
    // as a link.
    if (!AddressRead(p))
      ++found.unreadable;
    else if (!inJournal.count(KeyOf(p)))
      found.notInJournal.push_back({"", p.Ltg1, p.Ltg2, p.PdcLink});
  }
  return found;
}

namespace {

// A journal's direction may hold tabs and line breaks; a finding stays one line.
std::string OneLine(std::string text) {
  // Each such character becomes one space, so CR LF leaves two.
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return text;
}

}  // namespace

std::vector<Finding> Findings(const MissingLinks& found) {
  std::vector<Finding> findings;
  findings.reserve(found.notPrinted.size() + found.notInJournal.size());
  for (const Small_tApoint& link : found.notPrinted)
    findings.push_back({"журнал", LinkText(KeyOf(link)), OneLine(link.Direction)});
  for (const Small_tApoint& link : found.notInJournal)
    findings.push_back({"распечатка", LinkText(KeyOf(link)), OneLine(link.Direction)});
  return findings;
}

// The counts are of rows and blocks, not of distinct links.
std::string FindingsSummary(const MissingLinks& found) {
  return "Нет в распечатке: " + std::to_string(found.notPrinted.size()) + ", нет в журнале: " +
         std::to_string(found.notInJournal.size()) + ", нечитаемых адресов в распечатке: " +
         std::to_string(found.unreadable);
}
