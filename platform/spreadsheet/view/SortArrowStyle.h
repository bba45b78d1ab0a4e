#pragma once
// The sort arrow on a column's title as a spreadsheet program draws it:
// pointing up for an ascending sort, down for a descending one. Qt's header
// marks an ascending sort "SortDown", and which way a style then draws the
// arrow differs from one platform to the next.
#include <QProxyStyle>

namespace spreadsheet::view {

class SortArrowStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace spreadsheet::view
