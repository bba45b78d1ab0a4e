#pragma once
// A table view whose first rows and columns stay in view while the rest
// scrolls, as a spreadsheet's frozen panes do: three views over the same
// model and selection lie over the main one (the frozen rows, the frozen
// columns, and their corner) and follow its scrolling.
#include <QTableView>

namespace spreadsheet::view {

class FrozenTableView : public QTableView {
  Q_OBJECT

 public:
  explicit FrozenTableView(QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;
  // Rows and columns that stay in view; 0 and 0 freeze nothing.
  void setFrozen(int rows, int columns);
  int frozenRows() const { return rows_; }
  int frozenColumns() const { return columns_; }

  // The views that carry the frozen panes, for tests.
  QTableView* frozenRowsView() const { return top_; }
  QTableView* frozenColumnsView() const { return left_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 private:
  QTableView* makePane();
  void placePanes();
  int frozenWidth() const;
  int frozenHeight() const;

  QTableView* top_;
  QTableView* left_;
  QTableView* corner_;
  int rows_ = 0;
  int columns_ = 0;
};

}  // namespace spreadsheet::view
