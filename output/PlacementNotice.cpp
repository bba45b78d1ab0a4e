#include "output/PlacementNotice.h"

#include "model/IntText.h"

std::string PlacementNotice(const BlockPlacement& placement, const std::string& printoutFile) {
  // With no block in its place the file is no printout of this layout at
  // all, which the coverage notice tells.
  if (placement.misplaced == 0 || placement.misplaced == placement.blocks) return {};
  const std::string above = placement.addressAbove.empty()
                                ? "выше него адреса нет"
                                : "ближайший адрес выше — " + placement.addressAbove;
  return "В распечатке " + printoutFile + " блоков не на своём месте: " + IntToStr(placement.misplaced) +
         " (нет KELV4 в 5-й строке блока или <DISPPCMAC:LTG= в 8-й); первый начинается в строке " +
         std::to_string(placement.firstLine) + ", " + above +
         ". Их тракты в таблице — строки err. Проверьте, не вставлены ли в распечатку лишние строки или не " +
         "пропущены ли нужные.";
}
