/*
 * Keeps a panel informed of the sheet rows that hold a selection. FollowSelection turns the
 * signals of the view and the lens into one delayed call, which collects the rows anew through
 * SelectedRows.
 */
#include "platform/spreadsheet/view/SheetPanel.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "platform/spreadsheet/view/SheetLens.h"

namespace spreadsheet::view {

std::vector<int> SelectedRows(const QTableView& view, const SheetLens& lens) {
  std::vector<int> shown;
  for (const QItemSelectionRange& range : view.selectionModel()->selection())
    for (int row = range.top(); row <= range.bottom(); ++row) shown.push_back(row);
  // Ranges side by side repeat their rows, so duplicates go; unique needs them sorted first.
  std::sort(shown.begin(), shown.end());
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  std::vector<int> rows;
  rows.reserve(shown.size());
  // Mapped after the sort, so the result keeps the view's order and the sheet's numbers may go up
  // and down.
  for (const int row : shown) rows.push_back(lens.mapToSource(lens.index(row, 0)).row());
  return rows;
}

void FollowSelection(QTableView* view, SheetLens* lens, SheetPanel* panel) {
  // A filter removes and inserts rows range by range: the panel is told once, after all of them.
  auto* later = new QTimer(panel);
  later->setSingleShot(true);
  later->setInterval(0);
  QObject::connect(later, &QTimer::timeout, panel, [view, lens, panel] { panel->ShowRows(SelectedRows(*view, *lens)); });
  // Starting a running timer restarts it, so a burst of signals ends in one timeout.
  const auto changed = [later] { later->start(); };
  // The view gets a new selection model with setModel, so the lens must be set before this call.
  QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, later, changed);
  QObject::connect(lens, &QAbstractItemModel::layoutChanged, later, changed);
  QObject::connect(lens, &QAbstractItemModel::rowsInserted, later, changed);
  QObject::connect(lens, &QAbstractItemModel::rowsRemoved, later, changed);
  QObject::connect(lens, &QAbstractItemModel::modelReset, later, changed);
  later->start();
}

}  // namespace spreadsheet::view
