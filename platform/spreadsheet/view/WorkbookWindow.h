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
#include <QMainWindow>
#include <memory>
#include <vector>

#include "platform/automation/Value.h"
#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/view/AlarmFilter.h"
#include "platform/spreadsheet/view/FrozenTableView.h"
#include "platform/spreadsheet/view/WorkbookPrompts.h"

class QAction;
class QLabel;
class QTabWidget;

namespace spreadsheet::view {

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
  void SetSource(const QString& printoutPath) { source_ = printoutPath; }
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

  bool Save();
  bool SaveAs();
  void OpenInSpreadsheetProgram();
  // The selected cells as tab-separated text and as an HTML table that
  // keeps bold and colours, for a paste into a spreadsheet program.
  void CopySelection();
  void SetOnlyAlarms(bool only);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Page;
  struct Book;
  Book* CurrentBook() const;
  void AddBook(std::shared_ptr<const spreadsheet::OpenBook> handle);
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

  std::shared_ptr<spreadsheet::Application> app_;
  WorkbookPrompts& prompts_;
  QTabWidget* books_;
  QLabel* status_;
  QAction* onlyAlarms_;
  std::vector<std::unique_ptr<Book>> tabs_;
  QString source_;
};

}  // namespace spreadsheet::view
