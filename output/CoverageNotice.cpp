#include "output/CoverageNotice.h"

#include <set>
#include <tuple>

#include "excel/Excel_Class.h"
#include "model/IntText.h"

PrintoutCoverage MeasureCoverage(const Excel_Class& excel) {
  using Key = std::tuple<int32_t, int32_t, int32_t>;
  PrintoutCoverage coverage;
  std::set<Key> printed;
  for (const Elem<tApoint>* node = excel.Points->Head; node; node = node->Next) {
    const tApoint& point = node->Data;
    // A block whose address could not be read names no link.
    if (point.Ltg1 == -1) continue;
    ++coverage.linkBlocks;
    printed.emplace(point.Ltg1, point.Ltg2, point.PdcLink);
  }
  for (const Elem<Small_tApoint>* node = excel.Links->Head; node; node = node->Next) {
    const Small_tApoint& link = node->Data;
    ++coverage.journalLinks;
    coverage.linksFound += printed.count(Key(link.Ltg1, link.Ltg2, link.PdcLink)) ? 1 : 0;
  }
  return coverage;
}

std::string CoverageNotice(const PrintoutCoverage& coverage, const std::string& printoutFile) {
  if (coverage.linkBlocks == 0)
    return "В файле " + printoutFile + " нет ни одного блока тракта из распечатки счетчиков.";
  if (2 * coverage.linksFound < coverage.journalLinks)
    return "В распечатке " + printoutFile + " найдены блоки только " + IntToStr(coverage.linksFound) +
           " из " + IntToStr(coverage.journalLinks) + " трактов журнала кроссировок.";
  return {};
}
