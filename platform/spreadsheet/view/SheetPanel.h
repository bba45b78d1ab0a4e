#pragma once
// The window's third seam: a panel under a sheet's table that follows what
// is selected there (a chart of the selected rows, say). The window lays it
// under the table and tells it the selected rows whenever the selection,
// the order of the rows or the rows in view change. It knows rows, not what
// they hold.
#include <QWidget>
#include <vector>

class QTableView;

namespace spreadsheet::view {

class SheetLens;

class SheetPanel : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  // The sheet's rows (from 0) that hold a selected cell, in the order the view shows them.
  virtual void ShowRows(const std::vector<int>& rows) = 0;
};

// The sheet's rows (from 0) that hold a selected cell of `view`, which shows
// them through `lens`, in the view's order.
std::vector<int> SelectedRows(const QTableView& view, const SheetLens& lens);

// Tells `panel` the selected rows now and after every change of the
// selection, the order or the rows in view; the many signals of one change
// are told once, when the window is idle again.
void FollowSelection(QTableView* view, SheetLens* lens, SheetPanel* panel);

}  // namespace spreadsheet::view
