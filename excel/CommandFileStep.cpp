// The command file's step: the journal read, its commands saved where the
// user chooses.
#include "excel/Excel_Class.h"
#include "excel/JournalGapWarning.h"
#include "output/CommandFile.h"
#include "output/TextFile.h"

void Excel_Class::WriteCommandFile(const std::string& journalFileName) {
  // When the journal cannot be opened the user has been told; nothing else
  // is read and nothing is written.
  if (!ReadJournal(journalFileName)) throw TaskEnded{};
  PastEnd = LookPastJournalEnd();
  CloseWorkbooks();
  const std::vector<std::string> lines = CommandLines(*Links);
  if (std::optional<std::string> path = port_.ChooseCommandFile()) {
    SaveLines(lines, *path);
    port_.CommandFileSaved(*path, Links->Count());
    WarnOfJournalGap(port_, PastEnd, journalFileName);
  }
}
