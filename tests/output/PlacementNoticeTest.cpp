// The placement notice: the lines stepped over named by their numbers, a
// limit to how many places are named, and the blocks still out of place.
#include <gtest/gtest.h>

#include "output/PlacementNotice.h"

namespace {

// The tail shared by every notice that names skipped lines. It opens with the bracket that closes
// the list, so each case supplies the text only up to its last line number.
const std::string kSkipTest =
    "). Перед каждой из них в строках 1–5 блока не было KELV4 и в 8-й не читался адрес <DISPPCMAC:LTG=, а ниже "
    "стоял KELV4: блок прочитан от строки на 4 выше него. Если такая строка вставлена внутрь блока, его числа "
    "ниже неё прочитаны неверно: сверьте этот тракт с распечаткой.";

// Fills the totals from all the runs but stores only the first kSkipsNamed of them. Each of
// moreSkips adds one place of one line that has no stored run.
BlockPlacement Skipped(std::vector<BlockPlacement::LineRun> runs, int moreSkips = 0) {
  BlockPlacement placement;
  placement.blocks = 50;
  for (const BlockPlacement::LineRun& run : runs) {
    ++placement.skips;
    placement.skippedLines += run.count;
    if (placement.firstSkips.size() < BlockPlacement::kSkipsNamed) placement.firstSkips.push_back(run);
  }
  placement.skips += moreSkips;
  placement.skippedLines += moreSkips;
  return placement;
}

TEST(PlacementNotice, NamesTheLinesSteppedOver) {
  BlockPlacement misplacedToo = Skipped({{42, 1}});
  misplacedToo.misplaced = 1;
  misplacedToo.firstLine = 83;
  misplacedToo.addressAbove = "<DISPPCMAC:LTG=1-2,PDCLNK=3;";
  BlockPlacement noPrintout;
  // Every block misplaced is the case that gives an empty notice, unlike one misplaced block among
  // 50 below.
  noPrintout.blocks = noPrintout.misplaced = 3;
  // A run's last line is first + count - 1, so {125, 3} reads 125–127. In the case with more
  // places, the six runs hold 7 lines and the extra skip makes 8; of the 7 places five are named,
  // which leaves 2 for the closing count.
  const struct {
    const char* name;
    BlockPlacement placement;
    std::string notice;
  } cases[] = {
      {"nothing", BlockPlacement{}, ""},
      {"no block in place", noPrintout, ""},
      {"one line", Skipped({{42, 1}}), "В распечатке p.txt пропущены строки перед блоками: 1 (строка 42" + kSkipTest},
      {"lines in two places", Skipped({{42, 1}, {125, 3}}),
       "В распечатке p.txt пропущены строки перед блоками: 4 (строка 42; строки 125–127" + kSkipTest},
      {"more places than are named", Skipped({{1, 1}, {50, 1}, {99, 1}, {150, 1}, {200, 2}, {300, 1}}, 1),
       "В распечатке p.txt пропущены строки перед блоками: 8 (строка 1; строка 50; строка 99; строка 150; "
       "строки 200–201; и ещё в местах: 2" +
           kSkipTest},
      {"and a block out of place", misplacedToo,
       "В распечатке p.txt пропущены строки перед блоками: 1 (строка 42" + kSkipTest +
           " В распечатке p.txt блоков не на своём месте: 1 (нет KELV4 в 5-й строке блока или <DISPPCMAC:LTG= в "
           "8-й); первый начинается в строке 83, ближайший адрес выше — <DISPPCMAC:LTG=1-2,PDCLNK=3;. Их тракты в "
           "таблице — строки err. Проверьте, не вставлены ли в распечатку лишние строки или не пропущены ли нужные."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlacementNotice(c.placement, "p.txt"), c.notice);
  }
}

}  // namespace
