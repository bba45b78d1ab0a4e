/*
 * Reduces the match of printout and journal to three counts, and words at most one message from
 * them. A printout without blocks is tested first, as it would fail the second test too.
 */
#include "output/CoverageNotice.h"

#include "model/IntText.h"
#include "model/MissingLinks.h"

PrintoutCoverage MeasureCoverage(const sTeck<tApoint>& points, const sTeck<Small_tApoint>& links) {
  const MissingLinks missing = FindMissingLinks(points, links);
  PrintoutCoverage coverage;
  coverage.linkBlocks = points.Count() - missing.unreadable;
  coverage.journalLinks = links.Count();
  // 10 journal rows with 3 not printed give 7 found.
  coverage.linksFound = coverage.journalLinks - static_cast<int>(missing.notPrinted.size());
  return coverage;
}

std::string CoverageNotice(const PrintoutCoverage& coverage, const std::string& printoutFile) {
  if (coverage.linkBlocks == 0)
    return "В файле " + printoutFile + " нет ни одного блока тракта из распечатки счетчиков." +
           " Если это журнал кроссировок, файлы перепутаны: сначала распечатка, затем журнал.";
  // Doubling avoids a rounded half: 3 of 7 warns (6 < 7), while 4 of 8 does not.
  if (2 * coverage.linksFound < coverage.journalLinks)
    return "В распечатке " + printoutFile + " найдены блоки только " + IntToStr(coverage.linksFound) +
           " из " + IntToStr(coverage.journalLinks) + " трактов журнала кроссировок.";
  return {};
}
