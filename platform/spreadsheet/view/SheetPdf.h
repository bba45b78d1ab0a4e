#pragma once
// What the window shows of a sheet, as pages to print or mail: landscape A4,
// the rows in view in their order, the title rows on every page, and as
// many columns as fit beside the frozen ones, which every page repeats.
// Pages go down the rows first, then on to the next columns. Bold and
// colours are kept; a text too long for its column is cut with "…". A row
// of titles over groups of columns may be named: a page that starts inside
// a group repeats its title over its first columns, since a title holds for
// the columns to its right until the next one.
#include <QString>

class QAbstractItemModel;

namespace spreadsheet::view {

struct PdfSheet {
  const QAbstractItemModel* shown = nullptr;
  int titleRows = 0;     // repeated at the top of every page
  int frozenColumns = 0; // repeated at the left of every page
  int groupRow = -1;     // a title row whose titles carry to the right; -1 none
  QString caption;       // the line above the table, with the page's number
};

// Writes the pages to `path` whole (the old file stays if that fails); the
// reason in `error` when it returns false.
bool WriteSheetPdf(const QString& path, const PdfSheet& sheet, QString* error);

}  // namespace spreadsheet::view
