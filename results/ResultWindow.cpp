#include "results/ResultWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QStatusBar>

#include "results/MissingLinksDialog.h"
#include "results/ResultTask.h"
#include "results/SavedChartPanel.h"
#include "results/TrendChart.h"

namespace results {

using spreadsheet::view::SheetLens;

namespace {

// A printout as a file name tells it: its name and the day the file was written.
QString PrintoutStem(const QFileInfo& printout) {
  return printout.completeBaseName() + "-" + printout.lastModified().date().toString(Qt::ISODate);
}

}  // namespace

ResultWindow::ResultWindow(std::shared_ptr<spreadsheet::Application> app, WorkbookPrompts& prompts, ResultPrompts& asks,
                           QWidget* parent)
    : WorkbookWindow(std::move(app), prompts, this, parent), asks_(asks) {
  compare_ = AddToMenu(Section::FileTools, QStringLiteral("С&равнить с распечаткой..."));
  connect(compare_, &QAction::triggered, this, [this] { CompareWithPrintout(); });
  trend_ = AddToMenu(Section::FileTools, QStringLiteral("&Тренд по распечаткам..."));
  connect(trend_, &QAction::triggered, this, [this] { TrendOverPrintouts(); });
  onlyAlarms_ = AddToMenu(Section::ViewTools, QStringLiteral("Только тракты с авариями"));
  onlyAlarms_->setCheckable(true);
  connect(onlyAlarms_, &QAction::toggled, this, [this](bool on) { SetOnlyAlarms(on); });
  missingLinks_ = AddToMenu(Section::ViewTools, QStringLiteral("Недостающие тракты"));
  connect(missingLinks_, &QAction::triggered, this, [this] { ShowMissingLinks(); });
  CurrentBookChanged();
}

// A task still running is stopped before the window it reports to goes.
ResultWindow::~ResultWindow() { task_.reset(); }

void ResultWindow::Show(const TaskResult& result) { Show(Application(), result); }

void ResultWindow::Show(const std::shared_ptr<spreadsheet::Application>& app, const TaskResult& result) {
  // Found by the workbook the run wrote its table into.
  const auto handle = app->BookOf(result.book);
  if (!handle) return;
  shown_.SetSource(handle, ResultSource(result));
  ShowBook(app, handle);
}

void ResultWindow::Show(const spreadsheet::view::BookHandle& handle, const ResultSource& source) {
  shown_.SetSource(handle, source);
  ShowBook(Application(), handle);
}

SheetLens* ResultWindow::MakeLens(const spreadsheet::view::BookHandle& book, const spreadsheet::Workbook& snapshot,
                                  spreadsheet::view::SheetModel* sheet, QObject* parent) {
  // A trend's first titles are those of a list of links: it is known by its kind first.
  if (IsTrendBook(snapshot))
    if (const std::optional<TrendTable> table = FindTrendTable(sheet->GetSheet())) {
      auto* trend = new TrendLens(sheet, *table, parent);
      shown_.Made(trend, {trend, nullptr, trend});
      return trend;
    }
  const std::optional<LinkTable> table = FindLinkTable(sheet->GetSheet());
  if (!table) return new SheetLens(sheet, parent);
  const ResultSource* source = shown_.SourceOf(book);
  const bool comparison = (source && source->IsComparison()) || IsComparisonBook(snapshot);
  // A new book shows every link: the alarm-only view is each book's own choice.
  auto* links = new LinkLens(sheet, *table, comparison ? layout::Alarm::Rise : layout::Alarm::NotZero, parent);
  shown_.Made(links, {links, links, nullptr});
  return links;
}

spreadsheet::view::SheetPanel* ResultWindow::MakePanel(SheetLens* lens, QWidget* parent) {
  if (const TrendLens* trend = shown_.KindOf(lens).trend) return new TrendChart(*trend, parent);
  // A chart the book holds is drawn under its sheet, as a spreadsheet program shows it.
  if (HoldsChart(lens->GetSheetModel()->GetSheet())) return new SavedChartPanel(*lens->GetSheetModel(), parent);
  return nullptr;
}

// Named after the printout and the day it was taken, beside it; a
// comparison after both printouts, the newer first; a trend after its
// first and last printouts.
QString ResultWindow::SuggestedFile(const spreadsheet::view::BookHandle& book, const QString&) {
  const ResultSource* source = shown_.SourceOf(book);
  if (!source || source->printout.isEmpty()) return {};
  const QFileInfo printout(source->printout);
  QString name = PrintoutStem(printout);
  if (source->IsComparison()) name += "-" + PrintoutStem(QFileInfo(source->earlier));
  if (source->IsTrend()) name = "trend-" + PrintoutStem(QFileInfo(source->printouts.front())) + "-" + name;
  return printout.dir().filePath(name + ".xlsx");
}

const ResultSource* ResultWindow::CurrentSource() const { return shown_.SourceOf(CurrentHandle()); }

void ResultWindow::CurrentBookChanged() {
  const ResultSource* source = CurrentSource();
  const bool inputs = source && source->HasInputs() && !task_;
  compare_->setEnabled(inputs);
  missingLinks_->setEnabled(inputs);
  trend_->setEnabled(!task_);
  // The check mark says what the current book shows.
  const std::vector<AlarmLens*> lenses = CurrentAlarmLenses();
  const QSignalBlocker quiet(onlyAlarms_);
  onlyAlarms_->setEnabled(!lenses.empty());
  onlyAlarms_->setChecked(!lenses.empty() && lenses.front()->OnlyAlarms());
  TellOtherSheets();
}

// "Трактов: 4" on one sheet is not the whole printout: each sheet of links
// also names how many the others hold.
void ResultWindow::TellOtherSheets() {
  std::vector<LinkLens*> sheets;
  for (SheetLens* lens : CurrentBookLenses())
    if (LinkLens* links = shown_.KindOf(lens).links) sheets.push_back(links);
  for (LinkLens* sheet : sheets) {
    QStringList others;
    for (const LinkLens* other : sheets)
      if (other != sheet)
        others << QStringLiteral("на листе %1: %2").arg(other->GetSheetModel()->SheetName()).arg(other->Links());
    sheet->SetElsewhere(others.join(QStringLiteral("    ")));
  }
}

std::vector<AlarmLens*> ResultWindow::CurrentAlarmLenses() const {
  std::vector<AlarmLens*> lenses;
  for (spreadsheet::view::SheetLens* lens : CurrentBookLenses())
    if (AlarmLens* links = shown_.KindOf(lens).alarms) lenses.push_back(links);
  return lenses;
}

LinkLens* ResultWindow::CurrentFilter() const { return shown_.KindOf(CurrentLens()).links; }

void ResultWindow::SetOnlyAlarms(bool only) {
  FrozenTableView* view = CurrentView();
  SheetLens* lens = CurrentLens();
  const QModelIndex current = view && lens ? lens->mapToSource(view->currentIndex()) : QModelIndex();
  for (AlarmLens* alarms : CurrentAlarmLenses()) alarms->SetOnlyAlarms(only);
  Refresh();
  if (current.isValid()) KeepInView(*view, *lens, current);
}

// The link that was current stays current and in view; one the view now
// hides gives its place to the next link shown, or else the one before.
void ResultWindow::KeepInView(FrozenTableView& view, SheetLens& lens, const QModelIndex& was) {
  const QAbstractItemModel* sheet = lens.sourceModel();
  QModelIndex shown;
  for (int row = was.row(); row < sheet->rowCount() && !shown.isValid(); ++row)
    shown = lens.mapFromSource(sheet->index(row, was.column()));
  for (int row = was.row() - 1; row >= 0 && !shown.isValid(); --row)
    shown = lens.mapFromSource(sheet->index(row, was.column()));
  if (!shown.isValid()) return;
  // The bars take the new number of rows before the view scrolls to it.
  view.doItemsLayout();
  // The selection stays: the trend's chart draws the links selected.
  view.selectionModel()->setCurrentIndex(shown, QItemSelectionModel::NoUpdate);
  view.scrollTo(shown, QAbstractItemView::PositionAtCenter);
}

MissingLinksDialog* ResultWindow::MissingLinksTable() const { return missing_.data(); }

void ResultWindow::StartTask(std::unique_ptr<ResultTask> task, const QString& what,
                             std::function<void(const QString&)> done) {
  task_ = std::move(task);
  connect(task_.get(), &ResultTask::Finished, this, [this, done](const QString& messages) {
    // The task's thread has ended; the object goes once its signal is out.
    task_.release()->deleteLater();
    statusBar()->clearMessage();
    Refresh();
    done(messages);
  });
  statusBar()->showMessage(what);
  task_->Start();
  Refresh();
}

void ResultWindow::closeEvent(QCloseEvent* event) {
  WorkbookWindow::closeEvent(event);
  // A comparison still running would add a book to a window closed on it.
  if (event->isAccepted()) task_.reset();
}

}  // namespace results
