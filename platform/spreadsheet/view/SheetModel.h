#pragma once
// One sheet of a workbook as a read-only table: texts and numbers, bold,
// palette font colours; column letters and row numbers as headers. It reads
// a snapshot of the workbook, taken when the window showed it: no request
// waits on the engine, and nothing written there later reaches it half done.
//
// A table of counters gets one column more than the sheet has: "Σ", each
// link's sum of its counters. It is the window's, for sorting the worst
// links first; the workbook never holds it.
#include <QAbstractTableModel>
#include <QFont>
#include <memory>
#include <optional>
#include <vector>

#include "platform/spreadsheet/Model.h"
#include "platform/spreadsheet/view/LinkTable.h"

namespace spreadsheet::view {

class SheetModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  SheetModel(std::shared_ptr<const spreadsheet::Workbook> book, size_t sheet, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The cell's text as shown ("" for an empty cell); row and column from 0.
  QString text(int row, int column) const;
  const spreadsheet::Sheet& sheet() const { return *book_->sheets().at(sheet_); }
  QString sheetName() const;

  // Where the sheet keeps its links, if it does.
  const std::optional<LinkTable>& linkTable() const { return table_; }
  // The column of "Σ", from 0; -1 when the sheet has none.
  int sumColumn() const { return sumColumn_; }
  // A link row's sum of counters; nullopt for any other row.
  std::optional<double> sum(int row) const;

  // A table read from a file that kept no fonts and no panes (the
  // application's reader keeps values only) is shown as its writer wrote
  // it: red bold by the table's rule, the titles and the first two columns
  // frozen. False, and nothing changed, for a sheet that has a look of its
  // own or holds no table of counters.
  bool restoreLook(Alarm alarm);
  bool lookRestored() const { return restored_.has_value(); }

 private:
  std::shared_ptr<const spreadsheet::Workbook> book_;
  size_t sheet_;
  int rows_ = 0;
  int columns_ = 0;
  QFont bold_;
  std::optional<LinkTable> table_;
  int sumColumn_ = -1;
  std::vector<double> sums_;
  std::optional<Alarm> restored_;
};

// The text a cell shows: a text as it is, a whole number without ".0".
QString CellText(const spreadsheet::CellValue& value);

// The title of the view's column of sums.
inline const QString kSumTitle = QStringLiteral("Σ");

}  // namespace spreadsheet::view
