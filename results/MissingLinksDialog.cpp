#include "results/MissingLinksDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/spreadsheet/view/TableClipboard.h"

namespace results {

MissingLinksDialog::MissingLinksDialog(const MissingLinks& found, const QString& printoutName, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Недостающие тракты — %1").arg(printoutName));
  const std::vector<Finding> findings = Findings(found);
  table_ = new QTableWidget(static_cast<int>(findings.size()), 3, this);
  table_->setHorizontalHeaderLabels({QStringLiteral("Есть только в"), QStringLiteral("LTG"), QStringLiteral("Направление")});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  for (int row = 0; row < static_cast<int>(findings.size()); ++row) {
    const Finding& finding = findings[static_cast<size_t>(row)];
    int column = 0;
    for (const std::string* field : {&finding.source, &finding.link, &finding.direction})
      table_->setItem(row, column++, new QTableWidgetItem(QString::fromStdString(*field)));
  }
  table_->resizeColumnsToContents();
  table_->horizontalHeader()->setStretchLastSection(true);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* copy = buttons->addButton(QStringLiteral("Копировать"), QDialogButtonBox::ActionRole);
  copy->setObjectName(QStringLiteral("copy"));
  connect(copy, &QPushButton::clicked, this, &MissingLinksDialog::copyFindings);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QString::fromStdString(FindingsSummary(found)), this));
  layout->addWidget(table_);
  layout->addWidget(buttons);
  resize(560, 420);
}

QString MissingLinksDialog::findingsText() const {
  QString text;
  for (int row = 0; row < table_->rowCount(); ++row)
    for (int column = 0; column < 3; ++column)
      text += table_->item(row, column)->text() + (column < 2 ? '\t' : '\n');
  return text;
}

void MissingLinksDialog::copyFindings() {
  QString html;
  for (int row = 0; row < table_->rowCount(); ++row) {
    html += QStringLiteral("<tr>");
    for (int column = 0; column < 3; ++column)
      html += QStringLiteral("<td>%1</td>").arg(table_->item(row, column)->text().toHtmlEscaped());
    html += QStringLiteral("</tr>");
  }
  spreadsheet::view::PutTableOnClipboard(findingsText(), html);
}

}  // namespace results
