#pragma once
// The daily look at the counters: a view of a sheet that can hide the links
// whose counters are all quiet, sorts the links by a column, and counts them
// for a status line. It changes what is shown, never the workbook. The
// titles stay above the links whatever the sort.
#include <QCollator>
#include <QSortFilterProxyModel>
#include <vector>

#include "platform/spreadsheet/view/LinkOrder.h"
#include "platform/spreadsheet/view/SheetModel.h"

namespace spreadsheet::view {

struct LinkCounts {
  int shown = 0;     // links in view
  int alarmed = 0;   // of those, with an alarm
  int failed = 0;    // of those, with "err" in a cell
  bool operator==(const LinkCounts&) const = default;
};

class AlarmFilter : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  // `alarm` says what an alarm is on this sheet: a counter not 0, or a rise.
  AlarmFilter(SheetModel* sheet, Alarm alarm, QObject* parent = nullptr);

  void setOnlyAlarms(bool only);
  bool onlyAlarms() const { return only_; }
  LinkCounts counts() const;

  // A click on a column's title: the links by that column descending, then
  // ascending, then in the file's order again. Only a sheet of links sorts.
  void stepSort(int column);
  // The links by `column` in `order`; -1 puts back the file's order.
  void sortLinks(int column, Qt::SortOrder order);
  SheetModel* sheetModel() const { return sheet_; }

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  struct RowState {
    bool link = false;
    bool alarmed = false;
    bool failed = false;
  };
  void judgeRows();
  RowState stateOf(const spreadsheet::SheetRow& cells) const;
  int firstLinkRow() const;

  SheetModel* sheet_;
  bool only_ = false;
  Alarm alarm_;
  std::vector<RowState> states_;  // by the sheet's row, from 0
  std::vector<SortKey> keys_;     // of the sorted column, by the sheet's row
  QCollator collator_;
};

}  // namespace spreadsheet::view
