#pragma once
// Whether the printout was the counter printout of the journal's links. A
// journal picked at the printout prompt, an empty or a binary file, or the
// printout of another exchange still gives a table and a report, as they are
// specified; this tells the user why they look empty. Both front ends ask
// here: the desktop shows a box, `pcmac convert` a warning.
#include <string>

#include "model/Records.h"
#include "model/sTeck.h"

struct PrintoutCoverage {
  int linkBlocks = 0;    // blocks of the printout whose link could be read
  int journalLinks = 0;  // rows of the journal
  int linksFound = 0;    // rows of the journal whose link has a block
};

// Counted from the printout's records and the journal's rows once the
// journal is matched.
PrintoutCoverage MeasureCoverage(const sTeck<tApoint>& points, const sTeck<Small_tApoint>& links);

// The notice naming the printout when it holds no link block (with the
// files' order, a journal being the likely file given instead), or blocks of
// fewer than half of the journal's links; empty otherwise.
std::string CoverageNotice(const PrintoutCoverage& coverage, const std::string& printoutFile);
