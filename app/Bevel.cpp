#include "app/Bevel.h"

#include <QPainter>

void Bevel::setShape(Shape shape) {
  shape_ = shape;
  update();
}

void Bevel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A dark line with a light one under it reads as a groove.
  const int y = shape_ == TopLine ? 0 : height() - 2;
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawLine(0, y, width() - 1, y);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(0, y + 1, width() - 1, y + 1);
}
