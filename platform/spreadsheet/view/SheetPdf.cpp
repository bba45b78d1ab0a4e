/*
 * Prints a table model to a landscape A4 PDF, split across pages both ways. WriteSheetPdf opens
 * the file and the painter, measures the fonts and the columns, cuts the columns into bands that
 * fit the page width, and draws each band through all its rows before the next. The title rows and
 * the frozen columns are repeated on every page. Lengths are in the writer's dots, so millimetres
 * go through Mm first.
 */
#include "platform/spreadsheet/view/SheetPdf.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <vector>

namespace spreadsheet::view {

namespace {

constexpr int kDpi = 300;
constexpr double kFontPoints = 7.5;
constexpr double kPadding = 0.8;  // mm either side of a text

// At 300 dots an inch, 0.8 mm of padding is about 9.4 dots.
double Mm(double mm) { return mm * kDpi / 25.4; }

// The fonts and sizes of one document.
struct Look {
  QFont plain, bold, caption;
  double rowHeight = 0;
  double captionHeight = 0;
};

// Measured through the painter, which draws and cuts the texts.
Look MakeLook(QPainter& painter) {
  Look look;
  look.plain = QApplication::font();
  look.plain.setPointSizeF(kFontPoints);
  look.bold = look.plain;
  look.bold.setBold(true);
  look.caption = look.plain;
  look.caption.setPointSizeF(kFontPoints + 1.5);
  // The metrics are those of the painter's current font, so each font is set before its height is
  // read.
  painter.setFont(look.plain);
  look.rowHeight = painter.fontMetrics().height() * 1.3;
  painter.setFont(look.caption);
  look.captionHeight = painter.fontMetrics().height() * 1.8;
  return look;
}

bool IsBold(const QModelIndex& index) {
  const QVariant font = index.data(Qt::FontRole);
  return font.isValid() && font.value<QFont>().bold();
}

// Each column as wide as its widest text, within a share of the page. A
// column's texts repeat (counts, directions): each is measured once.
std::vector<double> ColumnWidths(const QAbstractItemModel& model, const Look& look, QPainter& painter,
                                 double pageWidth) {
  painter.setFont(look.plain);
  const QFontMetricsF plain(painter.fontMetrics());
  painter.setFont(look.bold);
  const QFontMetricsF bold(painter.fontMetrics());
  std::vector<double> widths;
  for (int column = 0; column < model.columnCount(); ++column) {
    QSet<QString> plainTexts, boldTexts;
    for (int row = 0; row < model.rowCount(); ++row) {
      const QModelIndex index = model.index(row, column);
      (IsBold(index) ? boldTexts : plainTexts).insert(index.data().toString());
    }
    double widest = Mm(4);
    for (const QString& text : plainTexts) widest = std::max(widest, plain.horizontalAdvance(text));
    for (const QString& text : boldTexts) widest = std::max(widest, bold.horizontalAdvance(text));
    // The extra dot makes up for DrawCell cutting the width to a whole number, which could
    // otherwise elide the widest text. Past 0.4 of the page a column stops growing and its longer
    // texts are elided.
    widths.push_back(std::min(widest + 2 * Mm(kPadding) + 1, pageWidth * 0.4));
  }
  return widths;
}

// The columns of each band of pages: the frozen ones, then as many as fit.
std::vector<std::vector<int>> ColumnBands(const std::vector<double>& widths, int frozen, double pageWidth) {
  std::vector<int> fixed;
  double fixedWidth = 0;
  for (int c = 0; c < std::min<int>(frozen, widths.size()); ++c) fixed.push_back(c), fixedWidth += widths[c];
  std::vector<std::vector<int>> bands;
  std::vector<int> band = fixed;
  double width = fixedWidth;
  for (int c = static_cast<int>(fixed.size()); c < static_cast<int>(widths.size()); ++c) {
    // A band takes one scrolled column before the width is tested, so a column too wide beside the
    // frozen ones still gets a band. With widths 50, 80, 80, 80, one frozen and a page of 220, the
    // bands are 0, 1, 2 (210 wide) and 0, 3.
    if (band.size() > fixed.size() && width + widths[c] > pageWidth) {
      bands.push_back(band);
      band = fixed;
      width = fixedWidth;
    }
    band.push_back(c);
    width += widths[c];
  }
  // A table whose columns are all frozen, or that has none, still gives one band, so there is a
  // page to draw.
  if (band.size() > fixed.size() || bands.empty()) bands.push_back(band);
  return bands;
}

// Draws the cell `index` in `box`, with the text and its look taken from `words`.
void DrawCell(QPainter& painter, const QModelIndex& index, const QRectF& box, const Look& look,
              const QModelIndex& words) {
  const QVariant background = index.data(Qt::BackgroundRole);
  // The fill comes first, as it would cover the border and the text.
  if (background.isValid()) painter.fillRect(box, background.value<QColor>());
  painter.setPen(QPen(QColor(0xC8, 0xC8, 0xC8), 0));
  painter.drawRect(box);
  const QString text = words.data().toString();
  if (text.isEmpty()) return;
  const bool bold = IsBold(words);
  painter.setFont(bold ? look.bold : look.plain);
  const QVariant colour = words.data(Qt::ForegroundRole);
  painter.setPen(colour.isValid() ? colour.value<QColor>() : QColor(Qt::black));
  const QRectF inner = box.adjusted(Mm(kPadding), 0, -Mm(kPadding), 0);
  const QVariant alignment = words.data(Qt::TextAlignmentRole);
  const Qt::Alignment align =
      alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Measured with the font set above: the bold and the plain text are cut at different places.
  const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, int(inner.width()));
  painter.drawText(inner, align | Qt::AlignVCenter, shown);
}

// The cell whose text `column` of the group row shows on a page: its own,
// or, on the page's first column right of the frozen ones, the title the
// column is under, carried from the nearest one to its left.
QModelIndex GroupTitle(const QAbstractItemModel& model, const PdfSheet& sheet, int column, bool firstOfPage) {
  const QModelIndex own = model.index(sheet.groupRow, column);
  if (!firstOfPage || !own.data().toString().isEmpty()) return own;
  // With titles over columns 2 and 6, a page starting at column 4 shows the title of column 2. The
  // search ends at the frozen columns, whose own titles are on the page already.
  for (int left = column - 1; left >= sheet.frozenColumns; --left) {
    const QModelIndex title = model.index(sheet.groupRow, left);
    if (!title.data().toString().isEmpty()) return title;
  }
  return own;
}

// One row of a page: the band's columns from the left edge, at height `y`.
void DrawRow(QPainter& painter, const PdfSheet& sheet, int row, const std::vector<int>& band,
             const std::vector<double>& widths, double y, const Look& look) {
  const QAbstractItemModel& model = *sheet.shown;
  // ColumnBands puts the frozen columns first, so their number is the place of the first scrolled
  // one. When the band has frozen columns alone, this equals its size and no cell matches.
  const size_t firstOfPage = std::min<size_t>(static_cast<size_t>(std::max(0, sheet.frozenColumns)), band.size());
  double x = 0;
  for (size_t at = 0; at < band.size(); ++at) {
    const int column = band[at];
    const QModelIndex cell = model.index(row, column);
    // Only the words may come from another cell; the box and the background stay those of the cell
    // itself.
    const QModelIndex words = row == sheet.groupRow ? GroupTitle(model, sheet, column, at == firstOfPage) : cell;
    DrawCell(painter, cell, QRectF(x, y, widths[static_cast<size_t>(column)], look.rowHeight), look, words);
    x += widths[static_cast<size_t>(column)];
  }
}

}  // namespace

bool WriteSheetPdf(const QString& path, const PdfSheet& sheet, QString* error) {
  const QAbstractItemModel& model = *sheet.shown;
  // QSaveFile writes aside and replaces the target on commit, so a return before that leaves an
  // earlier file at the path as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = file.errorString();
    return false;
  }
  QPdfWriter writer(&file);
  writer.setResolution(kDpi);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                   QPageLayout::Millimeter));
  writer.setTitle(sheet.caption);
  writer.setCreator(QStringLiteral("pcmac"));
  // Read after the resolution and the layout are set, since the writer's width and height depend
  // on both.
  const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
  QPainter painter;
  if (!painter.begin(&writer)) {
    if (error) *error = QStringLiteral("PDF не создан");
    return false;
  }
  const Look look = MakeLook(painter);
  const std::vector<double> widths = ColumnWidths(model, look, painter, page.width());
  const std::vector<std::vector<int>> bands = ColumnBands(widths, sheet.frozenColumns, page.width());
  const int titles = std::min(sheet.titleRows, model.rowCount());
  const int body = model.rowCount() - titles;
  // With a page 2200 high, a caption of 80 and rows of 40, 53 rows fit; 3 titles leave 50 for the
  // body. The lower bound of 1 keeps the division below from failing when the titles fill the
  // page.
  const int perPage = std::max(1, int((page.height() - look.captionHeight) / look.rowHeight) - titles);
  // Rounded up: 120 body rows at 50 a page make (120 + 49) / 50 = 3 pages. A sheet with titles
  // alone still gets one.
  const int rowPages = std::max(1, (body + perPage - 1) / perPage);
  const int pages = rowPages * static_cast<int>(bands.size());

  int number = 0;
  for (const std::vector<int>& band : bands)
    for (int part = 0; part < rowPages; ++part) {
      // The painter starts on a first page, so none is added for it. After the increment, number
      // is the current page counted from 1, as the caption prints it.
      if (number++ > 0) writer.newPage();
      painter.setFont(look.caption);
      painter.setPen(Qt::black);
      painter.drawText(QRectF(0, 0, page.width(), look.captionHeight), Qt::AlignLeft | Qt::AlignTop,
                       QStringLiteral("%1    стр. %2 из %3").arg(sheet.caption).arg(number).arg(pages));
      std::vector<int> rows;
      for (int r = 0; r < titles; ++r) rows.push_back(r);
      // With 3 titles and 50 rows a page, part 1 takes rows 53 to 102; the last part stops at the
      // model's end.
      for (int r = titles + part * perPage; r < std::min(model.rowCount(), titles + (part + 1) * perPage); ++r)
        rows.push_back(r);
      double y = look.captionHeight;
      for (const int row : rows) {
        DrawRow(painter, sheet, row, band, widths, y, look);
        y += look.rowHeight;
      }
    }
  // Ending the painter completes the document in the file, so it must come before the commit.
  painter.end();
  // A write that failed along the way shows up here, and the target is then not replaced.
  if (!file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace spreadsheet::view
