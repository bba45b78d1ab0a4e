#pragma once
// Which links a journal and a printout do not share: the journal rows that
// no block answers, and the blocks that no journal row asked for.
#include <string>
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

// One finding as it is told: "журнал" or "распечатка", the link as "L1-L2-P",
// and the direction (empty for a block), kept on one line.
struct Finding {
  std::string source;
  std::string link;
  std::string direction;
};

// The journal's findings first, then the printout's, each in its order.
std::vector<Finding> Findings(const MissingLinks& found);
// "Нет в распечатке: N, нет в журнале: M, нечитаемых адресов в распечатке: K".
std::string FindingsSummary(const MissingLinks& found);
