/*
 * Turns the rows selected in a trend's sheet into lines, reading their values from the sheet at
 * each ShowRows. The printouts' titles are set once, in the constructor; the lines, the names in
 * links_ and the note are rebuilt together, so they describe the same selection.
 */
#include "results/TrendChart.h"

#include <QLabel>
#include <QVBoxLayout>

namespace results {

QString LinkLineName(const QString& link, const QString& direction) {
  return direction.isEmpty() ? link : link + ' ' + direction;
}

TrendChart::TrendChart(const TrendLens& lens, QWidget* parent)
    : SheetPanel(parent), sheet_(*lens.GetSheetModel()), table_(lens.TableXml()) {
  lines_ = new LinesChart(this);
  lines_->SetTitles(PrintoutTitles(sheet_.GetSheet(), table_));
  note_ = new QLabel(this);
  note_->setContentsMargins(6, 2, 6, 0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(note_);
  layout->addWidget(lines_, 1);
  // Starts with the hint on how to get a line; it needs both lines_ and note_ in place.
  ShowRows({});
}

QString TrendChart::Note() const { return note_->text(); }

void TrendChart::ShowRows(const std::vector<int>& rows) {
  lines_->Clear();
  links_.clear();
  QStringList blank;  // selected links without a number to draw
  int selected = 0;
  for (const int row : rows) {
    if (row < TrendTable::kFirstLinkRow) continue;
    // Counts past the limit so that the note can give the total: with 25 links selected, 20 are
    // tried and 25 is reported. A link without numbers uses up one of the 20 places too.
    if (selected++ >= kMostLinks) continue;
    const QString name = LinkName(row);
    if (lines_->AddLine(name, TrendValues(sheet_.GetSheet(), table_, row))) links_ << name;
    else blank << name;
  }
  lines_->FitValues();
  QStringList notes;
  if (selected == 0) notes << QStringLiteral("Выделите тракты в таблице: здесь появится их ход по распечаткам.");
  if (selected > kMostLinks)
    notes << QStringLiteral("Показаны первые %1 из %2 выделенных трактов.").arg(kMostLinks).arg(selected);
  if (!blank.isEmpty()) notes << QStringLiteral("Нет ни одного числа (err или нет блока): %1.").arg(blank.join(", "));
  note_->setText(notes.join(' '));
  note_->setHidden(notes.isEmpty());
}

QString TrendChart::LinkName(int row) const {
  return LinkLineName(sheet_.Text(row, TrendTable::kLinkColumn), sheet_.Text(row, TrendTable::kDirectionColumn));
}

}  // namespace results
