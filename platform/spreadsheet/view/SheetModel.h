#pragma once
// One sheet of a workbook as a read-only table: texts and numbers, bold,
// palette font colours; column letters and row numbers as headers. It reads
// a snapshot of the workbook, taken when the window showed it: no request
// waits on the engine, and nothing written there later reaches it half done.
#include <QAbstractTableModel>
#include <QFont>
#include <memory>
#include <optional>

#include "platform/spreadsheet/Model.h"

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

 private:
  std::shared_ptr<const spreadsheet::Workbook> book_;
  size_t sheet_;
  int rows_ = 0;
  int columns_ = 0;
  QFont bold_;
};

// The text a cell shows: a text as it is, a whole number without ".0".
QString CellText(const spreadsheet::CellValue& value);

}  // namespace spreadsheet::view
