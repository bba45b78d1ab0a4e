#pragma once
// The workbook window with the engineer's tools: every sheet of links is
// shown through a LinkLens (the alarm-only view, Σ and worst first, find of
// links, the look of a table saved without it), a trend's sheet through a
// TrendLens with the chart of its selected links under it, and a result of this run
// is offered its comparison with an earlier printout and its missing links,
// both run through the tasks on the result's own printout, journal and
// columns.
#include <QPointer>
#include <memory>
#include <vector>

#include "platform/spreadsheet/view/WorkbookWindow.h"
#include "results/LinkLens.h"
#include "results/TrendLens.h"
#include "results/ResultSource.h"
#include "tasks/TaskResult.h"

class QAction;

namespace results {

using spreadsheet::view::FrozenTableView;
using spreadsheet::view::QtWorkbookPrompts;
using spreadsheet::view::WorkbookPrompts;

class MissingLinksDialog;
class ResultTask;

class ResultWindow : public spreadsheet::view::WorkbookWindow, private spreadsheet::view::BookPresenter {
  Q_OBJECT

 public:
  ResultWindow(std::shared_ptr<spreadsheet::Application> app, WorkbookPrompts& prompts, QWidget* parent = nullptr);
  ~ResultWindow() override;

  // Shows what a run handed over, in front, as made from its source.
  void Show(const TaskResult& result);
  // Shows a book of the application as made from `source`.
  void Show(const std::shared_ptr<const spreadsheet::OpenBook>& handle, const ResultSource& source);

  // The current sheet's lens when it is a sheet of links; null otherwise.
  LinkLens* CurrentFilter() const;
  // The alarm-only view, on or off for the current book's sheets of links.
  void SetOnlyAlarms(bool only);

  // For the current result made in this run: asks for the earlier printout
  // and opens the comparison with it as a new book when it is written.
  void CompareWithPrintout();
  // Asks for the printouts (and, unless the current book is a result of
  // this run, for the journal) and opens their trend as a new book when it
  // is written.
  void TrendOverPrintouts();
  // For the current result made in this run: the table of its missing
  // links, shown when they are found.
  void ShowMissingLinks();
  // Whether a comparison, a trend or a search for missing links is running.
  bool TaskRunning() const { return task_ != nullptr; }
  // The table ShowMissingLinks showed last, while it is open.
  MissingLinksDialog* MissingLinksTable() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  spreadsheet::view::SheetLens* MakeLens(const spreadsheet::view::BookOrigin* origin,
                                         const spreadsheet::Workbook& book, spreadsheet::view::SheetModel* sheet,
                                         QObject* parent) override;
  spreadsheet::view::SheetPanel* MakePanel(const spreadsheet::view::BookOrigin* origin,
                                           const spreadsheet::Workbook& book, spreadsheet::view::SheetLens* lens,
                                           QWidget* parent) override;
  QString SuggestedFile(const spreadsheet::view::BookOrigin* origin, const QString& bookName) override;
  void CurrentBookChanged() override;
  const ResultSource* CurrentSource() const;
  std::vector<AlarmLens*> CurrentAlarmLenses() const;
  void StartTask(std::unique_ptr<ResultTask> task, const QString& what, std::function<void(const QString&)> done);

  QAction* onlyAlarms_;
  QAction* compare_;
  QAction* trend_;
  QAction* missingLinks_;
  std::unique_ptr<ResultTask> task_;
  QPointer<MissingLinksDialog> missing_;
};

}  // namespace results
