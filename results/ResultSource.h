#pragma once
// What a result shown in the window was made from: its comparison and its
// missing links are built on the same printout, journal and columns as the
// table beside them, and a trend started from it on the same journal and
// columns.
#include <QString>
#include <QStringList>

#include "tasks/TaskResult.h"

namespace results {

struct ResultSource {
  QString printout;
  // Empty when the result's inputs are not known: then nothing is offered
  // that needs them.
  QString journal;
  ColumnSelections columns = AllColumns();
  QString earlier;  // the older printout of a comparison; empty otherwise
  QStringList printouts;  // a trend's, in its columns' order; empty otherwise

  ResultSource() = default;
  ResultSource(QString printout, QString journal, ColumnSelections columns, QString earlier = {})
      : printout(std::move(printout)), journal(std::move(journal)), columns(columns), earlier(std::move(earlier)) {}
  explicit ResultSource(const TaskResult& result)
      : ResultSource(QString::fromStdString(result.printout), QString::fromStdString(result.journal), result.columns,
                     QString::fromStdString(result.earlier)) {
    for (const std::string& file : result.printouts) printouts << QString::fromStdString(file);
  }

  // Whether the comparison and the missing links can be made for it: a
  // trend stands on many printouts, not on one.
  bool HasInputs() const { return !printout.isEmpty() && !journal.isEmpty() && !IsTrend(); }
  bool IsTrend() const { return !printouts.isEmpty(); }
  bool IsComparison() const { return !earlier.isEmpty(); }
  static ColumnSelections AllColumns() {
    ColumnSelections all;
    all.fill(true);
    return all;
  }
};

}  // namespace results
