// The result window's tasks: the comparison with an earlier printout and
// the missing links, each on the result's own printout, journal and
// columns, and the trend over many printouts; each on a thread of its own,
// in an application of its own.
#include <QFileInfo>
#include <algorithm>

#include "platform/automation/CallForms.h"
#include "platform/spreadsheet/view/SortKey.h"
#include "results/MissingLinksDialog.h"
#include "results/ResultTask.h"
#include "results/ResultWindow.h"
#include "tasks/ComparisonTask.h"
#include "tasks/MissingLinksTask.h"
#include "tasks/TrendTask.h"

namespace results {

namespace {

// The comparison's steps hand over the book they wrote, which is shown by
// its handle once the task has ended.
class HandingOverSteps : public GivenFiles {
 public:
  HandingOverSteps(std::string printout, std::string journal, std::function<void(const TaskResult&)> made)
      : GivenFiles(std::move(printout), std::move(journal)), made_(std::move(made)) {}
  void TableWritten(const Excel_Class&, const TaskResult& result) override { made_(result); }

 private:
  std::function<void(const TaskResult&)> made_;
};

// A new application for one run of a tool, which no caller finds running:
// nothing the tool adds or activates reaches a conversion in the window's.
// Its new books get as many sheets as the window's application gives, so
// that the tool's book is laid out as it would be there.
std::shared_ptr<spreadsheet::Application> ToolApplication(const spreadsheet::Application& window) {
  auto own = spreadsheet::Application::Create();
  const int sheets = window.Read([](const spreadsheet::AppView& view) { return view.SheetsInNewWorkbook(); });
  automation::WriteInt(automation::Value(automation::ObjectPtr(own)), "SheetsInNewWorkbook", sheets);
  return own;
}

automation::Value AsValue(const std::shared_ptr<spreadsheet::Application>& app) {
  return automation::Value(automation::ObjectPtr(app));
}

// The printouts in the order of their names, numbers as numbers ("PT-2"
// before "PT-10"), as the window sorts names: a dialog hands them over in
// the order they were clicked.
QStringList ByName(QStringList files) {
  const QCollator collator = spreadsheet::view::RowCollator();
  std::stable_sort(files.begin(), files.end(), [&](const QString& a, const QString& b) {
    return collator.compare(QFileInfo(a).fileName(), QFileInfo(b).fileName()) < 0;
  });
  return files;
}

}  // namespace

void ResultWindow::TrendOverPrintouts() {
  if (task_) return;
  // A result of this run gives its journal and columns; any other book, the
  // user the journal. Taken now: the current book may go while a dialog is open.
  const ResultSource* current = CurrentSource();
  const QString known = current ? current->journal : QString();
  const ColumnSelections columns = current && !known.isEmpty() ? current->columns : ResultSource::AllColumns();
  const QString folder = current && !current->printout.isEmpty() ? QFileInfo(current->printout).absolutePath() : QString();
  const QStringList printouts = ByName(asks_.TrendPrintoutFiles(this, folder));
  if (printouts.isEmpty()) return;
  if (printouts.size() < 2) {
    Prompts().Tell(this, QStringLiteral("Для тренда нужны хотя бы две распечатки: выберите их вместе в одном окне."),
                   true);
    return;
  }
  const QString journal =
      !known.isEmpty() ? known : asks_.JournalFile(this, QFileInfo(printouts.front()).absolutePath());
  if (journal.isEmpty()) return;
  std::vector<std::string> files;
  for (const QString& printout : printouts) files.push_back(printout.toStdString());
  const auto own = ToolApplication(*Application());
  auto made = std::make_shared<std::optional<TaskResult>>();
  auto task = std::make_unique<ResultTask>(columns, [files, journal, made, own](UserPort& port, ResultTask&) {
    HandingOverSteps steps({}, journal.toStdString(), [made](const TaskResult& result) { *made = result; });
    RunTrendTask(port, steps, files, AsValue(own));
  });
  StartTask(std::move(task), QStringLiteral("Тренд по %1 распечаткам...").arg(printouts.size()),
            [this, made, own](const QString& messages) {
              if (!messages.isEmpty()) Prompts().Tell(this, QStringLiteral("Тренд не построен.\n%1").arg(messages), true);
              if (*made) Show(own, **made);
              else ShowWorkbooks();
            });
}

void ResultWindow::CompareWithPrintout() {
  const ResultSource* current = CurrentSource();
  if (!current || !current->HasInputs() || task_) return;
  const ResultSource source = *current;
  const QString earlier = asks_.EarlierPrintoutFile(this, QFileInfo(source.printout).absolutePath());
  if (earlier.isEmpty()) return;
  const auto own = ToolApplication(*Application());
  auto made = std::make_shared<std::optional<TaskResult>>();
  auto task = std::make_unique<ResultTask>(source.columns, [source, earlier, made, own](UserPort& port, ResultTask&) {
    HandingOverSteps steps(source.printout.toStdString(), source.journal.toStdString(),
                           [made](const TaskResult& result) { *made = result; });
    RunComparisonTask(port, steps, earlier.toStdString(), AsValue(own));
  });
  StartTask(std::move(task), QStringLiteral("Сравнение с распечаткой %1...").arg(QFileInfo(earlier).fileName()),
            [this, made, own](const QString& messages) {
              if (!messages.isEmpty()) Prompts().Tell(this, QStringLiteral("Сравнение не выполнено.\n%1").arg(messages), true);
              if (*made) Show(own, **made);
              else ShowWorkbooks();
            });
}

void ResultWindow::ShowMissingLinks() {
  const ResultSource* current = CurrentSource();
  if (!current || !current->HasInputs() || task_) return;
  const ResultSource source = *current;
  auto found = std::make_shared<std::optional<MissingLinks>>();
  const auto own = ToolApplication(*Application());
  auto task = std::make_unique<ResultTask>(source.columns, [source, found, own](UserPort& port, ResultTask&) {
    GivenFiles steps(source.printout.toStdString(), source.journal.toStdString());
    *found = RunMissingLinksTask(port, steps, AsValue(own));
  });
  StartTask(std::move(task), QStringLiteral("Поиск недостающих трактов..."), [this, source, found](const QString& messages) {
    if (!messages.isEmpty() || !*found) {
      Prompts().Tell(this, QStringLiteral("Недостающие тракты не найдены.\n%1").arg(messages), true);
      return;
    }
    if (missing_) missing_->close();
    missing_ = new MissingLinksDialog(**found, QFileInfo(source.printout).fileName(), this);
    missing_->setAttribute(Qt::WA_DeleteOnClose);
    missing_->show();
  });
}

}  // namespace results
