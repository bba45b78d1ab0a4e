#pragma once
// Whether blocks of the printout stand out of the fixed layout's place, said
// once for every front end: `pcmac` warns on standard error, the desktop
// program shows a box after its end notice.
#include <string>

#include "model/BlockPlacement.h"

// The notice naming the printout and the lines the parse stepped over
// between blocks, then how many blocks are out of place, the first one's
// line and the nearest address above it; empty when neither happened, and
// when no block at all is in its place.
std::string PlacementNotice(const BlockPlacement& placement, const std::string& printoutFile);
