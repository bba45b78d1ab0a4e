/*
 * Turns a journal gap into a notice and warns only when that notice isn't empty.
 */
#include "excel/JournalGapWarning.h"

#include "output/JournalGapNotice.h"

void WarnOfJournalGap(UserPort& port, const JournalGap& gap, const std::string& journalFile) {
  const std::string notice = JournalGapNotice(gap, journalFile);
  if (!notice.empty()) port.Warn(notice);
}
