#pragma once
// The window that shows the embedded application's workbooks, as a
// spreadsheet program would: a tab per workbook, a tab per sheet at the
// bottom, frozen panes, read-only cells. From here the user saves a result
// as xlsx or opens the saved file in the desktop's spreadsheet program;
// nothing unsaved is closed without asking.
//
// A workbook gets its tab when a run has shown it, and the tab shows a
// snapshot taken then: a run still writing another workbook never shows
// half done, and no repaint waits on it. A workbook changed after it was
// shown is read again the next time the application shows its workbooks.
//
// For finding the trouble fast it sorts the links by a column's title (with
// a column "Σ" of each link's sum), finds a link by its direction or LTG,
// writes what it shows of a sheet as PDF, opens saved workbooks again, and,
// for a result made in this run, compares it with an earlier printout and
// lists the links its journal and printout do not share.
#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

#include "platform/automation/Value.h"
#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/view/AlarmFilter.h"
#include "platform/spreadsheet/view/FrozenTableView.h"
#include "platform/spreadsheet/view/ResultSource.h"
#include "platform/spreadsheet/view/WorkbookPrompts.h"

class QAction;
class QLabel;
class QTabWidget;

namespace spreadsheet::view {

class FindBar;
class MissingLinksDialog;
class ResultTask;

class WorkbookWindow : public QMainWindow {
  Q_OBJECT

 public:
  WorkbookWindow(std::shared_ptr<spreadsheet::Application> app, WorkbookPrompts& prompts,
                 QWidget* parent = nullptr);
  ~WorkbookWindow() override;

  // Adds a tab for each result the application has open that has none yet
  // (a workbook with no cell that was never changed is none), reads again
  // those changed since, drops the tabs of closed ones, and shows the
  // window in front with the table focused.
  void ShowWorkbooks();
  // The printout the results shown next were made from: their default file
  // name is built from its name and the date.
  void SetSource(const QString& printoutPath) { source_ = ResultSource{printoutPath, {}, ResultSource::AllColumns()}; }
  // What the results shown next were made from: with a journal, the window
  // also offers their comparison and their missing links.
  void SetSource(const ResultSource& source) { source_ = source; }
  // Asks about every shown workbook changed since it was saved, then closes
  // them all; false, with every workbook kept, when the user chose Отмена
  // or a save failed.
  bool ConfirmClose();
  // Whether the window has workbooks to show.
  bool HasWorkbooks() const { return !tabs_.empty(); }
  const std::shared_ptr<spreadsheet::Application>& Application() const { return app_; }

  // What the current tab shows, for tests and the actions below.
  int BookCount() const;
  void SelectBook(int index);
  void SelectSheet(int index);
  FrozenTableView* CurrentView() const;
  AlarmFilter* CurrentFilter() const;
  QString StatusText() const;

  // Reads a workbook file with the application's reader and shows it in a
  // tab of its own (the one it has, when it is open already); false, the
  // user told why, when it cannot be read.
  bool OpenWorkbook(const QString& path);
  // "Открыть...": asks for the file first.
  void Open();
  bool Save();
  bool SaveAs();
  void OpenInSpreadsheetProgram();
  // The selected cells as tab-separated text and as an HTML table that
  // keeps bold and colours, for a paste into a spreadsheet program.
  void CopySelection();
  void SetOnlyAlarms(bool only);
  // Asks where, then writes what the current sheet shows as PDF; false when
  // the user cancelled or it could not be written (the user told why).
  bool ExportPdf();

  // Ctrl+F: the find bar, its text selected.
  void OpenFind();
  // Finds as the text is typed: the first match from the current cell on.
  void Find(const QString& text);
  // Enter and Shift+Enter: the next and the previous match, round the book.
  void FindNext();
  void FindPrevious();
  // "N из M" once a search has run, "" before.
  QString FindStatus() const;

  // For the current result made in this run: asks for the earlier printout
  // and opens the comparison with it as a new book when it is written.
  void CompareWithPrintout();
  // For the current result made in this run: the table of its missing
  // links, shown when they are found.
  void ShowMissingLinks();
  // Whether a comparison or a search for missing links is running.
  bool TaskRunning() const { return task_ != nullptr; }
  // The table ShowMissingLinks showed last, while it is open.
  MissingLinksDialog* MissingLinksTable() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Page;
  struct Book;
  struct Match {
    int sheet;   // the tab
    int row;     // in the view's order
    int column;
  };
  Book* CurrentBook() const;
  void AddBook(std::shared_ptr<const spreadsheet::OpenBook> handle, const ResultSource& source,
               const QString& earlier = {});
  void Fill(Book& book);
  Page* MakePage(Book& book, size_t sheet);
  void DropBook(size_t index);
  void Step(QTabWidget* tabs, int by);
  void FocusTable();
  bool SaveBook(Book& book, bool askForName);
  bool IsSaved(const Book& book) const;
  QString BookName(const Book& book) const;
  // Where the book was opened from or last saved; empty for a new one.
  QString BookPath(const Book& book) const;
  QString SuggestedFile(const Book& book) const;
  void Refresh();
  std::vector<Match> Matches(const Book& book, const QString& text) const;
  // The match `step` places from the current cell (0: the current cell's, or the next).
  void GoToMatch(int step);
  void StartTask(std::unique_ptr<ResultTask> task, const QString& what,
                 std::function<void(const QString& told)> done);

  std::shared_ptr<spreadsheet::Application> app_;
  WorkbookPrompts& prompts_;
  QTabWidget* books_;
  QLabel* status_;
  QLabel* findStatus_;
  FindBar* findBar_;
  QAction* onlyAlarms_;
  QAction* compare_;
  QAction* missingLinks_;
  std::vector<std::unique_ptr<Book>> tabs_;
  ResultSource source_;
  // Comparisons written by a task, by their workbook's name, until their tab is made.
  std::map<QString, std::pair<ResultSource, QString>> comparisons_;
  std::unique_ptr<ResultTask> task_;
  QPointer<MissingLinksDialog> missing_;
};

}  // namespace spreadsheet::view
