#pragma once
// Whether the journal's read left rows with data below an empty cell in
// column A, said once for every front end: `pcmac` warns on standard error,
// the desktop program shows a box after its end notice.
#include <string>

#include "model/JournalGap.h"

// The notice naming the journal, the empty row and the rows below it that
// were not read; empty when no row below holds data.
std::string JournalGapNotice(const JournalGap& gap, const std::string& journalFile);
