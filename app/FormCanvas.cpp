/*
 * Keeps one text with its position and draws it again at each paint; a new text replaces the old
 * one.
 */
#include "app/FormCanvas.h"

#include <QPainter>

void FormCanvas::TextOut(int x, int y, const QString& text) {
  at_ = {x, y};
  text_ = text;
  update();
}

void FormCanvas::paintEvent(QPaintEvent*) {
  if (text_.isEmpty()) return;
  QPainter painter(this);
  painter.drawText(QRect(at_, QSize(width() - at_.x(), fontMetrics().height())),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text_);
}
