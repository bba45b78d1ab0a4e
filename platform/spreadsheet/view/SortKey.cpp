/*
 * Turns shown text into a key and compares two keys of one group; placing the groups themselves is
 * left to the caller.
 */
#include "platform/spreadsheet/view/SortKey.h"

#include <QLocale>

namespace spreadsheet::view {

SortKey SortKeyOf(const QString& shown) {
  SortKey key;
  if (shown.isEmpty()) return key;
  bool number = false;
  // Parsed in the C locale: "1.5" is a number, while "1,5" and "12-5-3" stay text.
  key.number = shown.toDouble(&number);
  if (number) {
    key.group = SortKey::Number;
    return key;
  }
  key.group = SortKey::Text;
  key.text = shown;
  return key;
}

QCollator RowCollator() {
  QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  collator.setNumericMode(true);
  return collator;
}

bool RanksBelow(const SortKey& a, const SortKey& b, const QCollator& collator) {
  if (a.group == SortKey::Number) return a.number < b.number;
  if (a.group == SortKey::Text) return collator.compare(a.text, b.text) < 0;
  // Empty and Last keys tie.
  return false;
}

}  // namespace spreadsheet::view
