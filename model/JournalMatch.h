#pragma once
// The printout's records named after the journal: each record whose link
// the journal lists takes that link's direction.
#include "model/Records.h"
#include "model/sTeck.h"

// Gives every record of points whose link has a row in links the direction
// of its first row, or "err" when the record's address was not read; the
// others keep theirs.
void MatchDirections(sTeck<tApoint>& points, const sTeck<Small_tApoint>& links);
