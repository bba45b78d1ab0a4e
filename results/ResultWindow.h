#pragma once
// The workbook window with the engineer's tools: every sheet of links is
// shown through a LinkLens (the alarm-only view, Σ and worst first, find of
// links, the look of a table saved without it), a trend's sheet through a
// TrendLens with the chart of its selected links under it, and a result of this run
// is offered its comparison with an earlier printout and its missing links,
// both run through the tasks on the result's own printout, journal and
// columns. Each tool runs in an application of its own, whose book the
// window shows beside those of its own application.
#include <QPointer>
#include <memory>
#include <vector>

#include "platform/spreadsheet/view/WorkbookWindow.h"
#include "results/ResultPrompts.h"
#include "results/ShownBooks.h"
#include "tasks/TaskResult.h"

class QAction;

namespace results {

using spreadsheet::view::FrozenTableView;
using spreadsheet::view::WorkbookPrompts;

class MissingLinksDialog;
class ResultTask;

class ResultWindow : public spreadsheet::view::WorkbookWindow, private spreadsheet::view::BookPresenter {
  Q_OBJECT

 public:
  // `prompts` asks what the window asks; `asks` what its tools ask.
  ResultWindow(std::shared_ptr<spreadsheet::Application> app, WorkbookPrompts& prompts, ResultPrompts& asks,
               QWidget* parent = nullptr);
  ~ResultWindow() override;

  // Shows what a run in the window's application handed over, in front, as
  // made from its source.
  void Show(const TaskResult& result);
  // Shows a book of the window's application as made from `source`.
  void Show(const spreadsheet::view::BookHandle& handle, const ResultSource& source);
  // What the current book was made from; null when it is no result of this run.
  const ResultSource* CurrentSource() const;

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
  spreadsheet::view::SheetLens* MakeLens(const spreadsheet::view::BookHandle& book,
                                         const spreadsheet::Workbook& snapshot, spreadsheet::view::SheetModel* sheet,
                                         QObject* parent) override;
  spreadsheet::view::SheetPanel* MakePanel(spreadsheet::view::SheetLens* lens, QWidget* parent) override;
  QString SuggestedFile(const spreadsheet::view::BookHandle& book, const QString& bookName) override;
  void CurrentBookChanged() override;
  std::vector<AlarmLens*> CurrentAlarmLenses() const;
  void TellOtherSheets();
  void KeepInView(FrozenTableView& view, spreadsheet::view::SheetLens& lens, const QModelIndex& was);
  // What a run in `app` handed over, as made from its source.
  void Show(const std::shared_ptr<spreadsheet::Application>& app, const TaskResult& result);
  void StartTask(std::unique_ptr<ResultTask> task, const QString& what, std::function<void(const QString&)> done);

  ResultPrompts& asks_;
  ShownBooks shown_;
  QAction* onlyAlarms_;
  QAction* compare_;
  QAction* trend_;
  QAction* missingLinks_;
  std::unique_ptr<ResultTask> task_;
  QPointer<MissingLinksDialog> missing_;
};

}  // namespace results
