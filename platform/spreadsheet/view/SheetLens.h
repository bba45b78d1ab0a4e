#pragma once
// What whoever shows a book makes of each of its sheets: which rows are in
// view and in what order, and how the titles and the cells are looked at.
// The window shows every sheet through one; this plain lens shows the sheet
// as it is and sorts it by a column as a spreadsheet program does. A layer
// above derives its own (a filter, columns of its own, a status line). It
// changes what is shown, never the workbook.
#include <QCollator>
#include <QSortFilterProxyModel>
#include <optional>
#include <vector>

#include "platform/spreadsheet/model/Model.h"
#include "platform/spreadsheet/view/SheetModel.h"
#include "platform/spreadsheet/view/SortKey.h"

namespace spreadsheet::view {

// The find bar's hint for a sheet looked at as it is, or for none.
inline QString PlainFindHint() { return QStringLiteral("текст в ячейках"); }

class SheetLens : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit SheetLens(SheetModel* sheet, QObject* parent = nullptr);
  SheetModel* GetSheetModel() const { return sheet_; }

  // Rows at the top that keep their place in any order: the titles; the
  // plain lens keeps those the window froze.
  virtual int TitleRows() const { return titles_; }
  void KeepTitles(int rows) { titles_ = rows; }
  // Whether find looks in this column of the sheet (from 0).
  virtual bool Searched(int column) const { return column >= 0; }
  // The find bar's hint while the sheet is in view: what find looks for here.
  virtual QString FindHint() const { return PlainFindHint(); }
  // The status line while the sheet is in view; empty for none.
  virtual QString Status() const { return {}; }
  // Where the panes are frozen when the sheet keeps none of its own: the
  // first cell right of and below them, from 1.
  virtual std::optional<spreadsheet::CellRef> DefaultPanes() const { return std::nullopt; }
  // The cell to start on, when the sheet keeps no selection of its own.
  virtual std::optional<spreadsheet::CellRef> StartCell() const { return std::nullopt; }
  // The sheet's row (from 0) of titles over groups of columns, each holding
  // for the columns to its right until the next; -1 when there is none.
  virtual int GroupTitleRow() const { return -1; }
  // Whether a click on a column's title sorts the rows.
  virtual bool Sortable() const { return true; }

  // A click on a column's title: the rows by that column descending, then
  // ascending, then in the sheet's order again.
  void StepSort(int column);
  // The rows by `column` in `order`; -1 puts back the sheet's order.
  void SortRows(int column, Qt::SortOrder order);

 protected:
  // The key a row ranks by when sorted by `column`; the plain lens reads the text shown.
  virtual SortKey GetSortKey(int row, int column) const;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  SheetModel* sheet_;
  int titles_ = 0;
  std::vector<SortKey> keys_;  // of the sorted column, by the sheet's row
  QCollator collator_;
};

}  // namespace spreadsheet::view
