#pragma once
// Where a trend sheet keeps its links and its printouts, found by the
// trend's layout: the direction and LTG titles in A1 and B1, a printout's
// title a column from C on, then "Рост". A trend opened again from its file
// is read the same as one made in this run.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "model/TrendLayout.h"
#include "platform/spreadsheet/model/Model.h"

namespace results {

// Rows and columns from 0, as the window's views count them.
struct TrendTable {
  int printouts = 0;  // one column a printout, from C on

  static constexpr int kTitleRow = trend::kTitleRow - 1;
  static constexpr int kFirstLinkRow = trend::kFirstLinkRow - 1;
  static constexpr int kDirectionColumn = trend::kDirectionColumn - 1;
  static constexpr int kLinkColumn = trend::kLinkColumn - 1;
  static constexpr int kFirstPrintoutColumn = trend::kFirstPrintoutColumn - 1;
  int RiseColumn() const { return kFirstPrintoutColumn + printouts; }
};

// The sheet's trend table; nullopt for any other sheet.
std::optional<TrendTable> FindTrendTable(const spreadsheet::Sheet& sheet);

// Whether a workbook is a trend, by the kind it carries.
bool IsTrendBook(const spreadsheet::Workbook& book);

// The printouts' titles, in the order of their columns.
QStringList PrintoutTitles(const spreadsheet::Sheet& sheet, const TrendTable& table);

// A link's values in the printouts' columns, by row from 0: a sum as a
// number; nothing for "err" and for a printout without the link.
std::vector<std::optional<double>> TrendValues(const spreadsheet::Sheet& sheet, const TrendTable& table, int row);

// A link's rise, by row from 0; nothing when its row has none.
std::optional<double> TrendRise(const spreadsheet::Sheet& sheet, const TrendTable& table, int row);

}  // namespace results
