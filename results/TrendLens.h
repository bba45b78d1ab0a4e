#pragma once
// The lens the trend's sheet "Тренд" is shown through: its alarm-only view
// keeps the links that rose ("Рост" above 0), "err" ranks last in any sort,
// find looks at directions and LTGs, the status line counts the links, and
// a trend saved without its look gets its frozen panes and its red rises
// back. It changes what is shown, never the workbook.
#include <optional>
#include <vector>

#include "results/AlarmLens.h"
#include "results/TrendTable.h"

namespace results {

class TrendLens : public AlarmLens {
  Q_OBJECT

 public:
  TrendLens(spreadsheet::view::SheetModel* sheet, TrendTable table, QObject* parent = nullptr);

  const TrendTable& TableXml() const { return table_; }
  // Links in view, and the links that rose (all of them in view).
  int ShownLinks() const;
  int Rises() const;

  int TitleRows() const override { return TrendTable::kFirstLinkRow; }
  bool Searched(int column) const override;
  QString Status() const override;
  std::optional<spreadsheet::CellRef> DefaultPanes() const override;
  QVariant data(const QModelIndex& index, int role) const override;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  bool Rose(int row) const { return rises_[static_cast<size_t>(row)]; }

  TrendTable table_;
  bool lookless_ = false;
  std::vector<bool> links_;  // by the sheet's row, from 0: whether it holds a link
  std::vector<bool> rises_;  // and whether that link rose
};

}  // namespace results
