#include "output/CoverageNotice.h"

#include "excel/Excel_Class.h"
#include "model/IntText.h"
#include "model/MissingLinks.h"

PrintoutCoverage MeasureCoverage(const Excel_Class& excel) {
  const MissingLinks missing = FindMissingLinks(*excel.Points, *excel.Links);
  PrintoutCoverage coverage;
  coverage.linkBlocks = excel.Points->Count() - missing.unreadable;
  coverage.journalLinks = excel.Links->Count();
  coverage.linksFound = coverage.journalLinks - static_cast<int>(missing.notPrinted.size());
  return coverage;
}

std::string CoverageNotice(const PrintoutCoverage& coverage, const std::string& printoutFile) {
  if (coverage.linkBlocks == 0)
    return "В файле " + printoutFile + " нет ни одного блока тракта из распечатки счетчиков." +
           " Если это журнал кроссировок, файлы перепутаны: сначала распечатка, затем журнал.";
  if (2 * coverage.linksFound < coverage.journalLinks)
    return "В распечатке " + printoutFile + " найдены блоки только " + IntToStr(coverage.linksFound) +
           " из " + IntToStr(coverage.journalLinks) + " трактов журнала кроссировок.";
  return {};
}
