#pragma once
// A table view whose first rows and columns stay in view while the rest
// scrolls, as a spreadsheet's frozen panes do: three views over the same
// model and selection lie over the main one (the frozen rows, the frozen
// columns, and their corner). Every view scrolls by pixels and the panes
// take the main view's offsets, so a pane's row or column is always the one
// the main view shows beside or under it. Whatever scrolls it, the main
// view stops only where a whole column starts at the frozen columns' edge
// and a whole row under the frozen rows. The keys and the wheel move as in
// a spreadsheet program, and the current cell is always framed. The panes
// only draw: clicks and the wheel over them are the main view's, which
// knows the frozen cells' places, so a selection grows from the cell the
// user started on. A click on a column's title, over a pane or not, is told
// as columnTitleClicked and selects nothing: the window sorts by it.
#include <QTableView>

#include "platform/spreadsheet/view/SectionEdges.h"

namespace spreadsheet::view {

class FrozenTableView : public QTableView {
  Q_OBJECT

 public:
  explicit FrozenTableView(QWidget* parent = nullptr);
  ~FrozenTableView() override;

  void setModel(QAbstractItemModel* model) override;
  // Rows and columns that stay in view; 0 and 0 freeze nothing.
  void SetFrozen(int rows, int columns);
  int FrozenRows() const { return rows_; }
  int FrozenColumns() const { return columns_; }

  // The views that carry the frozen panes, for tests.
  QTableView* FrozenRowsView() const { return top_; }
  QTableView* FrozenColumnsView() const { return left_; }

  // The arrow on the title of the column the links are sorted by; -1 for none.
  void ShowSortedColumn(int column, Qt::SortOrder order);

  // Where frozen cells are drawn and found: at their unscrolled places.
  QModelIndex indexAt(const QPoint& point) const override;
  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 signals:
  void ColumnTitleClicked(int column);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Ctrl+Home to the first cell beside the panes, Ctrl+End to the last
  // one, Ctrl+arrow to the edge of the data, a page by the rows in view.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  // A jump with Ctrl selects the cell it lands on, and with Ctrl+Shift
  // extends the selection to it, as in a spreadsheet program; the list
  // view's own rule would move the cursor alone.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;
  // Shift+Space selects the current row, Ctrl+Space its column.
  void keyPressEvent(QKeyEvent* event) override;
  // Rows or columns a notch; Shift or a sideways wheel moves across.
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // One direction of scrolling: its bar, where its scrolled part may start,
  // and the pixels beside the frozen panes that show it.
  struct Axis {
    QScrollBar* bar;
    SectionEdges edges;
    int room;
  };
  Axis GetAxis(Qt::Orientation orientation) const;
  void SnapBar(Qt::Orientation orientation, bool forward);
  void SnapAction(Qt::Orientation orientation, int action);
  void FitBar(Qt::Orientation orientation, int was);
  void ScrollSections(Qt::Orientation orientation, int sections);
  QModelIndex PageCursor(CursorAction action, Qt::KeyboardModifiers modifiers);
  QModelIndex GetCell(int row, int column) const;
  QTableView* MakePane();
  void TakeTitleClicks(QTableView* view);
  void PlacePanes();
  void FollowScrolling();
  int FrozenWidth() const;
  int FrozenHeight() const;

  QStyle* sortArrows_ = nullptr;  // the sort arrow as a spreadsheet program points it
  QTableView* top_ = nullptr;
  QTableView* left_ = nullptr;
  QTableView* corner_ = nullptr;
  int rows_ = 0;
  int columns_ = 0;
  QPoint wheelRest_;  // eighths of a degree turned and not yet scrolled
};

}  // namespace spreadsheet::view
