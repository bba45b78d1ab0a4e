#pragma once
// The links a result's journal and printout do not share, as `pcmac
// missing` names them: a table of the findings, their counts, and a button
// that copies them in the command's own lines. It is worked from the
// keyboard as a table is: Tab goes on to the buttons, Ctrl+A takes every
// row, Ctrl+C copies the rows taken, and a line says how many were copied.
#include <QDialog>
#include <vector>

#include "model/MissingLinks.h"

class QLabel;
class QTableWidget;

namespace results {

class MissingLinksDialog : public QDialog {
  Q_OBJECT

 public:
  MissingLinksDialog(const MissingLinks& found, const QString& printoutName, QWidget* parent = nullptr);

  QTableWidget* TableXml() const { return table_; }
  // Every finding as a line of tab-separated fields, as the command prints them.
  QString FindingsText() const;
  // Puts FindingsText() on the clipboard, with an HTML table beside it.
  void CopyFindings();
  // Puts the selected rows on the clipboard, every row when none is
  // selected, and says how many.
  void CopySelection();
  // "Скопировано строк: N" after a copy, empty before.
  QString CopiedText() const;

 private:
  std::vector<int> SelectedRows() const;
  void CopyRows(const std::vector<int>& rows);

  QTableWidget* table_;
  QLabel* copied_;
};

}  // namespace results
