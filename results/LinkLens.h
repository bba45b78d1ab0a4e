#pragma once
// The daily look at the counters: the lens a sheet of links is shown
// through. It can hide the links whose counters are all quiet, adds a
// column "Σ" of each link's sum for sorting the worst first, ranks "err"
// last in any sort, finds links by direction or LTG, counts the links for
// the status line, and shows a table saved without its look (the reader
// keeps values only) as its writer wrote it. It changes what is shown,
// never the workbook.
#include <optional>
#include <vector>

#include "model/TableLayout.h"
#include "results/AlarmLens.h"
#include "results/LinkTable.h"

namespace results {

struct LinkCounts {
  int shown = 0;    // links in view
  int alarmed = 0;  // of those, with an alarm
  int failed = 0;   // of those, with "err" in a cell
  bool operator==(const LinkCounts&) const = default;
};

// The title of the lens's column of sums.
inline const QString kSumTitle = QStringLiteral("Σ");

class LinkLens : public AlarmLens {
  Q_OBJECT

 public:
  // `alarm` says what an alarm is on this sheet: a counter not 0, or a rise.
  LinkLens(spreadsheet::view::SheetModel* sheet, LinkTable table, layout::Alarm alarm, QObject* parent = nullptr);

  LinkCounts Counts() const;
  // Every link of the sheet, in view or not.
  int Links() const;
  // What the status line adds about the book's other sheets of links ("на листе Лист1: 12").
  void SetElsewhere(QString note) { elsewhere_ = std::move(note); }
  const LinkTable& TableXml() const { return table_; }
  // The column of "Σ", from 0; -1 when the sheet has none.
  int SumColumn() const { return sumColumn_; }
  // Whether the table came without its look and is shown as written.
  bool LookRestored() const { return restored_; }

  int TitleRows() const override { return table_.FirstLinkRow(); }
  int GroupTitleRow() const override;
  bool Searched(int column) const override;
  QString Status() const override;
  std::optional<spreadsheet::CellRef> DefaultPanes() const override;
  std::optional<spreadsheet::CellRef> StartCell() const override;
  QVariant data(const QModelIndex& index, int role) const override;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  struct RowState {
    bool link = false;
    bool alarmed = false;
    bool failed = false;
  };
  void JudgeRows();
  RowState StateOf(const spreadsheet::SheetRow& cells) const;
  bool KeptLookless() const;

  LinkTable table_;
  layout::Alarm alarm_;
  bool restored_ = false;
  int sumColumn_ = -1;
  std::vector<RowState> states_;  // by the sheet's row, from 0
  QString elsewhere_;
};

}  // namespace results
