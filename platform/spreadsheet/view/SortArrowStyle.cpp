/*
 * Draws the header's sort arrow as a plain up or down arrow, taking the direction from the
 * QHeaderView itself and handing other elements to the base style unchanged.
 */
#include "platform/spreadsheet/view/SortArrowStyle.h"

#include <QHeaderView>
#include <QStyleOptionHeader>

namespace spreadsheet::view {

void SortArrowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
  const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
  const auto* titles = qobject_cast<const QHeaderView*>(widget);
  if (element != PE_IndicatorHeaderArrow || !header || !titles)
    return QProxyStyle::drawPrimitive(element, option, painter, widget);
  // Copied down to the plain base option, which carries the rectangle, state and palette.
  const QStyleOption arrow(*option);
  const bool ascending = titles->sortIndicatorOrder() == Qt::AscendingOrder;
  QProxyStyle::drawPrimitive(ascending ? PE_IndicatorArrowUp : PE_IndicatorArrowDown, &arrow, painter, widget);
}

}  // namespace spreadsheet::view
