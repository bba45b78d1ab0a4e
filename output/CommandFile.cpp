// The MML command file: a fixed frame around one display command per
// journal row.
#include "excel/Excel_Class.h"
#include "model/IntText.h"
#include "output/JournalGapNotice.h"
#include "output/TextFile.h"

namespace {

std::vector<std::string> CommandLines(sTeck<Small_tApoint>& links) {
  std::vector<std::string> lines = {
      "<CMDFILE;", "<SETCFOPT:ACKCFS=ALL;",
      "<ACTOUTDIV:FILE=PT.PCMAC,MODE=OVWR,ACKCF=ALL,VSN=VSN001;", "", "", "", ""};
  const int count = links.Count();
  lines.reserve(count + 14);
  for (int i = 0; i < count; ++i) {
    const Small_tApoint link = links.GetAt(i);
    lines.push_back("<DISPPCMAC:LTG=" + IntToStr(link.Ltg1) + "-" + IntToStr(link.Ltg2) +
                    ",PDCLNK=" + IntToStr(link.PdcLink) + ";");
  }
  for (const char* line : {"", "", "", "", "<DECOUTDIV;", "<RESETCFOPT;", "<ENDFILE;"})
    lines.emplace_back(line);
  return lines;
}

}  // namespace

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
