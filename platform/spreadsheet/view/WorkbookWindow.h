#pragma once
// The window that shows the embedded application's workbooks, as a
// spreadsheet program would: a tab per workbook, a tab per sheet at the
// bottom, frozen panes, read-only cells. From here the user saves a book as
// xlsx, opens the saved file in the desktop's spreadsheet program, copies
// cells, finds a text, sorts by a column and writes what a sheet shows as
// PDF; nothing unsaved is closed without asking.
//
// A workbook gets its tab when it is shown, and the tab shows a snapshot
// taken then: a run still writing another workbook never shows half done,
// and no repaint waits on it. A workbook changed after it was shown is read
// again the next time the application shows its workbooks.
//
// It knows cells, texts, bold and colours. Whoever shows books in it may
// give a presenter, which makes each sheet's lens and any panel under a
// sheet's table, and add actions to named places of its menus. It shows the
// books of its own application, and any book of another one it is given.
#include <QMainWindow>
#include <memory>
#include <vector>

#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/view/BookPresenter.h"
#include "platform/spreadsheet/view/FrozenTableView.h"
#include "platform/spreadsheet/view/SheetLens.h"
#include "platform/spreadsheet/view/WorkbookPrompts.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;

namespace spreadsheet::view {

class FindBar;
class SheetPanel;

class WorkbookWindow : public QMainWindow {
  Q_OBJECT

 public:
  enum class Menu { File, Edit, View, Window };
  // Where actions added from outside go, each after those added there before.
  enum class Section {
    FileTools,  // Файл: after the exports, before the desktop's program
    ViewTools,  // Вид: its end
  };

  WorkbookWindow(std::shared_ptr<spreadsheet::Application> app, WorkbookPrompts& prompts,
                 BookPresenter* presenter = nullptr, QWidget* parent = nullptr);
  ~WorkbookWindow() override;

  // Adds a tab for each workbook the application has open that has none yet
  // (a workbook with no cell that was never changed is none), reads again
  // those changed since, drops the tabs of closed ones, and shows the
  // window in front with the table focused.
  void ShowWorkbooks();
  // `handle`'s book of `app` (the window's own or another) in its tab, made
  // anew when it has one, current and in front; the other tabs as in
  // ShowWorkbooks, without adding any.
  void ShowBook(const std::shared_ptr<spreadsheet::Application>& app, const BookHandle& handle);
  // Asks about every shown workbook changed since it was saved, then closes
  // them all; false, with every workbook kept, when the user chose Отмена
  // or a save failed.
  bool ConfirmClose();
  bool HasWorkbooks() const { return !tabs_.empty(); }
  const std::shared_ptr<spreadsheet::Application>& Application() const { return app_; }
  WorkbookPrompts& Prompts() const { return prompts_; }
  QMenu* MenuOf(Menu which) const;
  // A new action at the end of `section`, the menu's.
  QAction* AddToMenu(Section section, const QString& text);

  // What the current tab shows.
  int BookCount() const;
  void SelectBook(int index);
  void SelectSheet(int index);
  FrozenTableView* CurrentView() const;
  SheetLens* CurrentLens() const;
  // The panel under the current sheet's table; null when it has none.
  SheetPanel* CurrentPanel() const;
  // The current book; null when there is none.
  BookHandle CurrentHandle() const;
  // The lenses of the current book's sheets.
  std::vector<SheetLens*> CurrentBookLenses() const;
  QString StatusText() const;
  // Tab names, title, the status line and the presenter's actions anew.
  void Refresh();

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

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Page;
  struct Book;
  struct Match {
    int sheet;  // the tab
    int row;    // in the view's order
    int column;
  };
  void MakeMenus();
  std::vector<BookHandle> SyncBooks();
  Book* CurrentBook() const;
  Book* FindBook(const BookHandle& handle) const;
  const std::shared_ptr<spreadsheet::Application>& OpenedFiles();
  void AddBook(std::shared_ptr<spreadsheet::Application> app, BookHandle handle);
  // Its tab current, the window in front.
  void ShowTab(const BookHandle& handle);
  void TakeSnapshot(Book& book);
  Page* MakePage(Book& book, size_t sheet);
  QWidget* PanelUnderTable(const Page& page);
  const Page* CurrentPage() const;
  void DropBook(size_t index);
  void StepTab(QTabWidget* tabs, int by);
  void StepSheet(int by);
  void FocusTable();
  void BringToFront();
  bool SaveBook(Book& book, bool askForName);
  bool IsSaved(const Book& book) const;
  QString BookName(const Book& book) const;
  // Where the book was opened from or last saved; empty for a new one.
  QString BookPath(const Book& book) const;
  QString SuggestedFile(const Book& book) const;
  std::vector<Match> Matches(const Book& book, const QString& text) const;
  // The match `step` places from the current cell (0: the current cell's, or the next).
  void GoToMatch(int step);
  // A search belongs to its book: kept with it, and put back in the bar when it is current again.
  void KeepFind();
  void ShowFindOfCurrentBook();

  std::shared_ptr<spreadsheet::Application> app_;
  std::shared_ptr<spreadsheet::Application> opened_;  // the files the user opened; made when first needed
  WorkbookPrompts& prompts_;
  BookPresenter* presenter_;
  QTabWidget* books_;
  QLabel* status_;
  QLabel* findStatus_;
  FindBar* findBar_;
  QMenu* menus_[4] = {};
  struct MenuSection {
    Menu menu;
    QAction* end;  // what the section's actions go before; null: the menu's end
  };
  MenuSection sections_[2] = {};
  std::vector<std::unique_ptr<Book>> tabs_;
};

}  // namespace spreadsheet::view
