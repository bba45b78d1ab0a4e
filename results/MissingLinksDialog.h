#pragma once
// The links a result's journal and printout do not share, as `pcmac
// missing` names them: a table of the findings, their counts, and a button
// that copies them in the command's own lines.
#include <QDialog>

#include "model/MissingLinks.h"

class QTableWidget;

namespace results {

class MissingLinksDialog : public QDialog {
  Q_OBJECT

 public:
  MissingLinksDialog(const MissingLinks& found, const QString& printoutName, QWidget* parent = nullptr);

  QTableWidget* table() const { return table_; }
  // Every finding as a line of tab-separated fields, as the command prints them.
  QString findingsText() const;
  // Puts findingsText() on the clipboard, with an HTML table beside it.
  void copyFindings();

 private:
  QTableWidget* table_;
};

}  // namespace results
