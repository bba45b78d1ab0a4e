/*
 * Wraps copied rows in an HTML table and offers it beside the plain text, in a single QMimeData
 * object.
 */
#include "platform/spreadsheet/view/TableClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace spreadsheet::view {

void PutTableOnClipboard(const QString& text, const QString& rowsHtml) {
  auto* mime = new QMimeData;
  mime->setText(text);
  mime->setHtml(QStringLiteral("<meta charset=\"utf-8\"><table>") + rowsHtml + QStringLiteral("</table>"));
  // The clipboard takes ownership of mime.
  QApplication::clipboard()->setMimeData(mime);
}

}  // namespace spreadsheet::view
