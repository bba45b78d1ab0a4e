/*
 * Joins two separate findings of the parse into one message: lines stepped over before blocks, and
 * blocks out of place. PlacementNotice decides which of them to tell; the helpers only word their
 * part and count on there being something to say.
 */
#include "output/PlacementNotice.h"

#include "model/IntText.h"

namespace {

std::string LineRunText(const BlockPlacement::LineRun& run) {
  if (run.count == 1) return "строка " + std::to_string(run.firstLine);
  return "строки " + std::to_string(run.firstLine) + "–" + std::to_string(run.firstLine + run.count - 1);
}

// The lines the parse stepped over, named by their numbers, and the test
// that made it step over them.
std::string SkipNotice(const BlockPlacement& placement, const std::string& printoutFile) {
  std::string where;
  for (const BlockPlacement::LineRun& run : placement.firstSkips)
    where += (where.empty() ? "" : "; ") + LineRunText(run);
  // Only the first places are listed by line, the rest as a number: 8 skips with 5 listed add "ещё
  // в местах: 3".
  const int unnamed = placement.skips - static_cast<int>(placement.firstSkips.size());
  if (unnamed > 0) where += "; и ещё в местах: " + IntToStr(unnamed);
  return "В распечатке " + printoutFile + " пропущены строки перед блоками: " +
         std::to_string(placement.skippedLines) + " (" + where +
         "). Перед каждой из них в строках 1–5 блока не было KELV4 и в 8-й не читался адрес <DISPPCMAC:LTG=, "
         "а ниже стоял KELV4: блок прочитан от строки на 4 выше него. Если такая строка вставлена внутрь "
         "блока, его числа ниже неё прочитаны неверно: сверьте этот тракт с распечаткой.";
}

std::string MisplacedNotice(const BlockPlacement& placement, const std::string& printoutFile) {
  // An empty address means that none was found above the first misplaced block, so the text says
  // so instead of naming one.
  const std::string above = placement.addressAbove.empty()
                                ? "выше него адреса нет"
                                : "ближайший адрес выше — " + placement.addressAbove;
  return "В распечатке " + printoutFile + " блоков не на своём месте: " + IntToStr(placement.misplaced) +
         " (нет KELV4 в 5-й строке блока или <DISPPCMAC:LTG= в 8-й); первый начинается в строке " +
         std::to_string(placement.firstLine) + ", " + above +
         ". Их тракты в таблице — строки err. Проверьте, не вставлены ли в распечатку лишние строки или не " +
         "пропущены ли нужные.";
}

}  // namespace

std::string PlacementNotice(const BlockPlacement& placement, const std::string& printoutFile) {
  std::string notice;
  if (placement.skips > 0) notice = SkipNotice(placement, printoutFile);
  // With no block in its place the file is no printout of this layout at
  // all, which the coverage notice tells.
  if (placement.misplaced > 0 && placement.misplaced < placement.blocks) {
    // The space is needed only when the skipped lines were told first; alone, the second part
    // starts the message.
    if (!notice.empty()) notice += ' ';
    notice += MisplacedNotice(placement, printoutFile);
  }
  return notice;
}
