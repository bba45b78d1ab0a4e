/*
 * Writes link keys as text and indexes the journal by them.
 */
#include "model/LinkKey.h"

#include "model/IntText.h"

std::string LinkText(const LinkKey& key) {
  return IntToStr(key.ltg1) + '-' + IntToStr(key.ltg2) + '-' + IntToStr(key.pdcLink);
}

DirectionsByLink FirstDirections(const sTeck<Small_tApoint>& journal) {
  DirectionsByLink directions;
  directions.reserve(static_cast<size_t>(journal.Count()));
  // emplace leaves an existing key alone, so the first row's direction stays.
  for (const Elem<Small_tApoint>* e = journal.Head; e; e = e->Next) directions.emplace(KeyOf(e->Data), e->Data.Direction);
  return directions;
}
