#pragma once
// Cells copied for a spreadsheet program: tab-separated text, and the same
// rows as an HTML table, which keeps their look when pasted.
#include <QString>

namespace spreadsheet::view {

// Puts `text` and the HTML table of `rowsHtml` ("<tr>...</tr>" each) on the
// clipboard.
void PutTableOnClipboard(const QString& text, const QString& rowsHtml);

}  // namespace spreadsheet::view
