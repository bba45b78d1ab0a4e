#pragma once
// The window that shows the embedded application's workbooks, as a
// spreadsheet program would: a tab per workbook, a tab per sheet at the
// bottom, frozen panes, read-only cells. From here the user saves a result
// as xlsx or opens the saved file in the desktop's spreadsheet program;
// nothing unsaved is closed without asking.
#include <QMainWindow>
#include <memory>
#include <vector>

#include "platform/spreadsheet/view/AlarmFilter.h"
#include "platform/spreadsheet/view/FrozenTableView.h"
#include "platform/automation/Value.h"
#include "platform/spreadsheet/view/WorkbookPrompts.h"
#include "platform/spreadsheet/Application.h"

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

  // Adds a tab for each workbook the application has open that has none
  // yet, drops the tabs of closed ones, and shows the window in front.
  void ShowWorkbooks();
  // The printout the result was made from: the default file name is built
  // from its name and the date.
  void SetSource(const QString& printoutPath) { source_ = printoutPath; }
  // Asks about every workbook changed since it was saved; false when the
  // user chose Отмена. Workbooks the user chose not to save are closed.
  bool ConfirmClose();
  // Whether the application still has workbooks to show.
  bool HasWorkbooks() const;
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
  void CopySelection();
  void SetOnlyAlarms(bool only);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Page;
  struct Book;
  Book* CurrentBook() const;
  void AddBook(std::shared_ptr<const spreadsheet::OpenBook> handle);
  Page* MakePage(Book& book, size_t sheet);
  automation::Value BookObject(const Book& book) const;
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
