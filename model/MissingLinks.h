#pragma once
// Which links a journal and a printout do not share: the journal rows that
// no block answers, and the blocks that no journal row asked for.
#include <vector>

#include "model/Records.h"
#include "model/sTeck.h"

struct MissingLinks {
  // Journal rows whose link has no readable block, in journal order; a row
  // listed twice in the journal is here twice.
  std::vector<Small_tApoint> notPrinted;
  // Readable blocks whose link is in no journal row, in printout order, with
  // an empty Direction.
  std::vector<Small_tApoint> notInJournal;
  // Blocks whose address could not be read: they match nothing.
  int unreadable = 0;
};

MissingLinks FindMissingLinks(const sTeck<tApoint>& points, const sTeck<Small_tApoint>& links);
