// The result window's tasks: the comparison with an earlier printout and
// the missing links, each on the result's own printout, journal and
// columns, and the trend over many printouts; each on a thread of its own.
#include <QFileInfo>
#include <algorithm>

#include "platform/automation/Registry.h"
#include "platform/spreadsheet/Registration.h"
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

// Whether the application the steps will find running is this window's.
bool RunsOn(const std::shared_ptr<spreadsheet::Application>& app) {
  try {
    return automation::GetActiveObject(spreadsheet::kProgId) == app;
  } catch (const std::exception&) {
    return false;
  }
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
  const QStringList printouts = ByName(Prompts().TrendPrintoutFiles(this, folder));
  if (printouts.isEmpty()) return;
  if (printouts.size() < 2) {
    Prompts().Tell(this, QStringLiteral("Для тренда нужны хотя бы две распечатки: выберите их вместе в одном окне."),
                   true);
    return;
  }
  const QString journal =
      !known.isEmpty() ? known : Prompts().JournalFile(this, QFileInfo(printouts.front()).absolutePath());
  if (journal.isEmpty()) return;
  if (!RunsOn(Application())) {
    Prompts().Tell(this, QStringLiteral("Тренд не построен: книги этого окна уже закрыты."), true);
    return;
  }
  std::vector<std::string> files;
  for (const QString& printout : printouts) files.push_back(printout.toStdString());
  auto made = std::make_shared<std::optional<TaskResult>>();
  auto task = std::make_unique<ResultTask>(columns, [files, journal, made](UserPort& port, ResultTask&) {
    HandingOverSteps steps({}, journal.toStdString(), [made](const TaskResult& result) { *made = result; });
    RunTrendTask(port, steps, files);
  });
  StartTask(std::move(task), QStringLiteral("Тренд по %1 распечаткам...").arg(printouts.size()),
            [this, made](const QString& messages) {
              if (!messages.isEmpty()) Prompts().Tell(this, QStringLiteral("Тренд не построен.\n%1").arg(messages), true);
              if (*made) Show(**made);
              else ShowWorkbooks();
            });
}

void ResultWindow::CompareWithPrintout() {
  const ResultSource* current = CurrentSource();
  if (!current || !current->HasInputs() || task_) return;
  const ResultSource source = *current;
  const QString earlier = Prompts().EarlierPrintoutFile(this, QFileInfo(source.printout).absolutePath());
  if (earlier.isEmpty()) return;
  // The steps add their workbook to the running application: it must be this window's.
  if (!RunsOn(Application())) {
    Prompts().Tell(this, QStringLiteral("Сравнение не выполнено: книги этого окна уже закрыты."), true);
    return;
  }
  auto made = std::make_shared<std::optional<TaskResult>>();
  auto task = std::make_unique<ResultTask>(source.columns, [source, earlier, made](UserPort& port, ResultTask&) {
    HandingOverSteps steps(source.printout.toStdString(), source.journal.toStdString(),
                           [made](const TaskResult& result) { *made = result; });
    RunComparisonTask(port, steps, earlier.toStdString());
  });
  StartTask(std::move(task), QStringLiteral("Сравнение с распечаткой %1...").arg(QFileInfo(earlier).fileName()),
            [this, made](const QString& messages) {
              if (!messages.isEmpty()) Prompts().Tell(this, QStringLiteral("Сравнение не выполнено.\n%1").arg(messages), true);
              if (*made) Show(**made);
              else ShowWorkbooks();
            });
}

void ResultWindow::ShowMissingLinks() {
  const ResultSource* current = CurrentSource();
  if (!current || !current->HasInputs() || task_) return;
  const ResultSource source = *current;
  auto found = std::make_shared<std::optional<MissingLinks>>();
  auto task = std::make_unique<ResultTask>(source.columns, [source, found](UserPort& port, ResultTask&) {
    GivenFiles steps(source.printout.toStdString(), source.journal.toStdString());
    *found = RunMissingLinksTask(port, steps);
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
