#pragma once
// The journal's gap told to the user through the port, for the steps and
// front ends that warn at once rather than keep the notice for later.
#include <string>

#include "excel/UserPort.h"
#include "model/JournalGap.h"

// Warns through port when JournalGapNotice has something to say.
void WarnOfJournalGap(UserPort& port, const JournalGap& gap, const std::string& journalFile);
