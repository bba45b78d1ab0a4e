/*
 * Shows the findings in a read-only table and copies them as text and HTML together. The table is
 * the only store after construction: FindingsText, CopyRows and SelectedRows read its items back,
 * so they depend on MakeTable having filled each cell. The button and the copy shortcut both go
 * through CopySelection, which ends in CopyRows, where the clipboard and the line with the count
 * are updated.
 */
#include "results/MissingLinksDialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>
#include <set>

#include "platform/spreadsheet/view/TableClipboard.h"

namespace results {

namespace {

// Must match the header labels and the fields listed in MakeTable; the copying loops also use it
// to tell where a line ends.
constexpr int kFields = 3;

QTableWidget* MakeTable(const std::vector<Finding>& findings, QWidget* parent) {
  auto* table = new QTableWidget(static_cast<int>(findings.size()), kFields, parent);
  table->setHorizontalHeaderLabels({QStringLiteral("Есть только в"), QStringLiteral("LTG"), QStringLiteral("Направление")});
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Tab leaves the table for the buttons rather than walking its cells.
  table->setTabKeyNavigation(false);
  // One fixed height, taken from the font, serves all rows, so none is sized by its contents.
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  for (int row = 0; row < static_cast<int>(findings.size()); ++row) {
    const Finding& finding = findings[static_cast<size_t>(row)];
    int column = 0;
    // The order of the fields is the order of the header labels, and also that of the copied
    // columns. The table takes ownership of the items.
    for (const std::string* field : {&finding.source, &finding.link, &finding.direction})
      table->setItem(row, column++, new QTableWidgetItem(QString::fromStdString(*field)));
  }
  // Done after the rows are filled, since the widths come from their contents; the last column
  // then takes the space left over.
  table->resizeColumnsToContents();
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

}  // namespace

MissingLinksDialog::MissingLinksDialog(const MissingLinks& found, const QString& printoutName, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Недостающие тракты — %1").arg(printoutName));
  auto* summary = new QLabel(QString::fromStdString(FindingsSummary(found)), this);
  table_ = MakeTable(Findings(found), this);
  copied_ = new QLabel(this);
  copied_->setObjectName(QStringLiteral("copied"));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* copy = buttons->addButton(QStringLiteral("Копировать"), QDialogButtonBox::ActionRole);
  copy->setObjectName(QStringLiteral("copy"));
  // Enter copies nothing behind the user's back: no button is the default.
  for (QAbstractButton* button : buttons->buttons())
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false), push->setDefault(false);
  connect(copy, &QPushButton::clicked, this, &MissingLinksDialog::CopySelection);
  // The standard Close button has the reject role, so pressing it arrives here as rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  auto* copyKey = new QAction(this);
  copyKey->setShortcut(QKeySequence::Copy);
  // The shortcut works while the focus is on the dialog or any widget inside it, the table
  // included.
  copyKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(copyKey, &QAction::triggered, this, &MissingLinksDialog::CopySelection);
  addAction(copyKey);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary);
  layout->addWidget(table_);
  layout->addWidget(copied_);
  layout->addWidget(buttons);
  resize(560, 420);
}

// Builds the same text that CopyRows makes for the full set of rows: a tab after the first two
// fields and a newline after the third, the last row included.
QString MissingLinksDialog::FindingsText() const {
  QString text;
  for (int row = 0; row < table_->rowCount(); ++row)
    for (int column = 0; column < kFields; ++column)
      text += table_->item(row, column)->text() + (column < kFields - 1 ? '\t' : '\n');
  return text;
}

void MissingLinksDialog::CopyFindings() {
  std::vector<int> all(static_cast<size_t>(table_->rowCount()));
  // Row numbers from 0: three findings give 0, 1, 2. With no findings the list is empty and the
  // count shown is 0.
  std::iota(all.begin(), all.end(), 0);
  CopyRows(all);
}

void MissingLinksDialog::CopySelection() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) CopyFindings();
  else CopyRows(rows);
}

QString MissingLinksDialog::CopiedText() const { return copied_->text(); }

std::vector<int> MissingLinksDialog::SelectedRows() const {
  // Selecting a row selects its three cells, so each row number comes up three times. The set
  // keeps one of each and sorts them: rows 4 and 1, clicked in that order, are copied as 1, 4.
  std::set<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedIndexes()) rows.insert(index.row());
  return {rows.begin(), rows.end()};
}

void MissingLinksDialog::CopyRows(const std::vector<int>& rows) {
  QString text, html;
  for (const int row : rows) {
    html += QStringLiteral("<tr>");
    for (int column = 0; column < kFields; ++column) {
      const QString field = table_->item(row, column)->text();
      text += field + (column < kFields - 1 ? '\t' : '\n');
      // Escaped so that a "<" or "&" in a name stays text in the HTML table; the plain text takes
      // the field as it is.
      html += QStringLiteral("<td>%1</td>").arg(field.toHtmlEscaped());
    }
    html += QStringLiteral("</tr>");
  }
  spreadsheet::view::PutTableOnClipboard(text, html);
  // Counts rows, not cells, and replaces the line left by the copy before.
  copied_->setText(QStringLiteral("Скопировано строк: %1").arg(rows.size()));
}

}  // namespace results
