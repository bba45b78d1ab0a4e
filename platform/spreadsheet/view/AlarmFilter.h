#pragma once
// The daily look at the counters: a view of a statistics sheet that can hide
// the links whose counters are all 0, and the counts for a status line. It
// changes what is shown, never the workbook.
#include <QSortFilterProxyModel>

#include "platform/spreadsheet/view/SheetModel.h"

namespace spreadsheet::view {

// Rows 1 to 3 are the table's titles; links start at row 4, their counters
// at column C.
constexpr int kFirstLinkRow = 3;     // from 0
constexpr int kFirstCounterColumn = 2;

struct LinkCounts {
  int shown = 0;     // links in view
  int alarmed = 0;   // of those, with at least one counter that is not 0
  int failed = 0;    // of those, with "err" in a cell
  bool operator==(const LinkCounts&) const = default;
};

class AlarmFilter : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit AlarmFilter(SheetModel* sheet, QObject* parent = nullptr);

  void setOnlyAlarms(bool only);
  bool onlyAlarms() const { return only_; }
  LinkCounts counts() const;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  struct RowState {
    bool alarmed = false;
    bool failed = false;
  };
  RowState stateOf(const spreadsheet::Sheet& sheet, int row) const;

  SheetModel* sheet_;
  bool only_ = false;
};

}  // namespace spreadsheet::view
