#include "app/DesignedFont.h"

QFont DesignedFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  // Liberation's capitals are wider than the designed face's: condensed,
  // the headings stand over their check boxes and end inside their lines.
  font.setStretch(92);
  return font;
}
