/*
 * Copies journal directions into printout records through a hash index, one lookup per record.
 */
#include "model/JournalMatch.h"

#include "model/LinkKey.h"

void MatchDirections(sTeck<tApoint>& points, const sTeck<Small_tApoint>& links) {
  // One index over the journal.
  const DirectionsByLink firstRow = FirstDirections(links);
  const int count = points.Count();
  for (int i = 0; i < count; ++i) {
    tApoint point = points.GetAt(i);
    auto found = firstRow.find(KeyOf(point));
    if (found == firstRow.end()) continue;
    // An unread address gets "err" only if a journal row has the same key.
    point.Direction = AddressRead(point) ? found->second : "err";
    points.SetAt(i, point);
  }
}
