#pragma once
// How rows rank when the window sorts them by a column: numbers as numbers,
// other texts as the reader's alphabet has them ("12-5-3" before "12-10-1"),
// then empty cells, then what a sheet's lens ranks last, whichever way the
// column is sorted.
#include <QCollator>
#include <QString>

namespace spreadsheet::view {

struct SortKey {
  // In this order in either direction.
  enum Group { Number, Text, Empty, Last };
  Group group = Empty;
  double number = 0;
  QString text;
};

// The key of a cell from the text it shows.
SortKey SortKeyOf(const QString& shown);

// The collator texts are ranked with: Russian, case ignored, digits as numbers.
QCollator RowCollator();

// Whether a ranks below b in the same group: by number or by text.
bool RanksBelow(const SortKey& a, const SortKey& b, const QCollator& collator);

}  // namespace spreadsheet::view
