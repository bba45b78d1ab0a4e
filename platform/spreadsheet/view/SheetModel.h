#pragma once
// One sheet of a workbook as a read-only table: texts and numbers, bold,
// palette font colours; column letters and row numbers as headers. It reads
// a snapshot of the workbook, taken when the window showed it: no request
// waits on the engine, and nothing written there later reaches it half done.
//
// Whoever shows the book may add columns of numbers right of every stored
// cell (a row's sum, say): they are the window's, shaded, and the workbook
// never holds them.
#include <QAbstractTableModel>
#include <QFont>
#include <memory>
#include <optional>
#include <vector>

#include "platform/spreadsheet/model/Model.h"

namespace spreadsheet::view {

// A column the window shows beside the sheet's own.
struct AddedColumn {
  QString title;
  int titleRow = 0;                          // from 0
  std::vector<std::optional<double>> values;  // by row, from 0; nothing beyond
};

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
  QString Text(int row, int column) const;
  const spreadsheet::Workbook& GetBook() const { return *book_; }
  const spreadsheet::Sheet& GetSheet() const { return *book_->Sheets().at(sheet_); }
  QString SheetName() const;

  // Adds a column right of the others; returns its index, from 0.
  int AddColumn(AddedColumn column);
  // The first added column's index; columnCount() when there is none.
  int FirstAddedColumn() const { return storedColumns_; }

 private:
  QVariant AddedData(int row, int column, int role) const;

  std::shared_ptr<const spreadsheet::Workbook> book_;
  size_t sheet_;
  int rows_ = 0;
  int storedColumns_ = 0;
  std::vector<AddedColumn> added_;
  QFont bold_;
};

// A column is at most about this many characters wide; a longer text shows
// whole in its cell's tooltip.
constexpr int kWidestCellChars = 40;

// The text a cell shows: a text as it is, a whole number without ".0".
QString CellText(const spreadsheet::CellValue& value);

}  // namespace spreadsheet::view
