/*
 * Builds the command file's lines in memory: a fixed opening, one command per link in the
 * journal's order, and a fixed closing.
 */
#include "output/CommandFile.h"

#include "model/IntText.h"

std::vector<std::string> CommandLines(const sTeck<Small_tApoint>& links) {
  std::vector<std::string> lines = {
      "<CMDFILE;", "<SETCFOPT:ACKCFS=ALL;",
      "<ACTOUTDIV:FILE=PT.PCMAC,MODE=OVWR,ACKCF=ALL,VSN=VSN001;", "", "", "", ""};
  const int count = links.Count();
  // 14 is seven frame lines before the commands and seven after, so 3 links make 17 lines.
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
