/*
 * Shows workbooks as tabs of sheet tabs, drawn from a copy of each book rather than the live one.
 * ShowWorkbooks and ShowBook first let SyncBooks drop closed books and renew changed ones, then
 * AddBook, TakeSnapshot and MakePage build what is new. The tabs of books_ and the entries of
 * tabs_ match by index, which CurrentBook relies on. TakeSnapshot deletes a book's views and
 * pages, so pointers from the Current methods must not be kept across it. Refresh derives titles,
 * hint and status from whatever is current.
 */
#include "platform/spreadsheet/view/WorkbookWindow.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <algorithm>

#include "platform/automation/CallForms.h"
#include "platform/spreadsheet/view/FindBar.h"
#include "platform/spreadsheet/view/SheetPanel.h"
#include "platform/spreadsheet/view/WindowBook.h"

namespace spreadsheet::view {

namespace {

// Widths that fit each column's longest text, found in one pass over the
// stored cells; the file keeps the widths it was given.
std::vector<int> FittingWidths(const SheetModel& model, const QFont& font) {
  std::vector<QString> longest(static_cast<size_t>(model.columnCount()));
  std::vector<bool> bold(longest.size());
  for (const auto& [row, cells] : model.GetSheet().Rows())
    for (const auto& [column, cell] : cells) {
      // Stored columns count from 1, the vectors from 0; cells beyond the model's columns are
      // skipped.
      const size_t c = static_cast<size_t>(column - 1);
      if (c >= longest.size()) continue;
      const QString text = CellText(cell.value);
      // Length is compared in characters, so that just one text a column is measured in pixels
      // below. The bold flag travels with the winning text, since bold runs wider.
      if (text.size() > longest[c].size()) longest[c] = text, bold[c] = cell.style.bold;
    }
  // Columns the model adds are read through its Text, row by row.
  for (int added = model.FirstAddedColumn(); added < model.columnCount(); ++added) {
    QString& texts = longest[static_cast<size_t>(added)];
    for (int row = 0; row < model.rowCount(); ++row) {
      const QString text = model.Text(row, added);
      if (text.size() > texts.size()) texts = text;
    }
  }
  QFont boldFont = font;
  boldFont.setBold(true);
  const QFontMetrics plain(font), heavy(boldFont);
  // A long direction must not take a third of the window: its cell's tooltip holds it whole.
  const int widest = kWidestCellChars * plain.horizontalAdvance(QLatin1Char('0')) + 12;
  std::vector<int> widths;
  for (size_t c = 0; c < longest.size(); ++c) {
    const int text = (bold[c] ? heavy : plain).horizontalAdvance(longest[c]);
    // 12 pixels go to padding: a text of 20 gives 32 and is raised to 40, while an overlong one
    // stops at widest. std::clamp needs widest to be at least 40.
    widths.push_back(std::clamp(text + 12, 40, widest));
  }
  return widths;
}

// A workbook worth a tab: one that holds a cell or was changed. The book a
// run adds before it has written anything is not.
bool IsResult(const spreadsheet::Workbook& book) {
  // A changed book counts even if its cells have been emptied again.
  if (book.ChangeCount() > 0) return true;
  return std::any_of(book.Sheets().begin(), book.Sheets().end(),
                     [](const auto& sheet) { return sheet->CellCount() > 0; });
}

// Widgets given a tab are the tab's: removing the tab does not delete them.
void DeleteTab(QTabWidget* tabs, int index) {
  // Fetched before the removal, after which the index names the next tab or none.
  QWidget* page = tabs->widget(index);
  tabs->removeTab(index);
  delete page;
}

}  // namespace

// WorkbookPrompts is abstract, so prompts_ can only refer to the caller's object, which must
// outlive the window. The presenter may be null; the uses here check for that.
WorkbookWindow::WorkbookWindow(std::shared_ptr<spreadsheet::Application> app, WorkbookPrompts& prompts,
                               BookPresenter* presenter, QWidget* parent)
    : QMainWindow(parent), app_(std::move(app)), prompts_(prompts), presenter_(presenter) {
  books_ = new QTabWidget(this);
  books_->setDocumentMode(true);
  setCentralWidget(books_);
  status_ = new QLabel(this);
  statusBar()->addWidget(status_);
  // The first tab added becomes current and fires this, so the find bar and both labels must exist
  // before any book is added.
  connect(books_, &QTabWidget::currentChanged, this, [this] {
    ShowFindOfCurrentBook();
    Refresh();
    FocusTable();
  });
  findStatus_ = new QLabel(this);
  statusBar()->addPermanentWidget(findStatus_);
  findBar_ = new FindBar(this);
  addToolBar(Qt::BottomToolBarArea, findBar_);
  connect(findBar_, &FindBar::TextEdited, this, &WorkbookWindow::Find);
  connect(findBar_, &FindBar::Next, this, &WorkbookWindow::FindNext);
  connect(findBar_, &FindBar::Previous, this, &WorkbookWindow::FindPrevious);
  connect(findBar_, &FindBar::Closed, this, [this] {
    // Cleared before KeepFind, so that the book remembers its text with no count and coming back
    // to its tab does not show an old one.
    findStatus_->clear();
    KeepFind();
    FocusTable();
  });
  MakeMenus();
  resize(1000, 640);
}

// Defined here, where WindowBook.h has made Book a complete type that tabs_ can delete.
WorkbookWindow::~WorkbookWindow() = default;

void WorkbookWindow::ShowWorkbooks() {
  // Books that already have a tab were renewed by SyncBooks and are passed over. AddBook appends,
  // so with two tabs and two new books the indexes are 2 and 3, and 3 is shown; with none new the
  // current tab stays.
  int added = -1;
  for (const auto& handle : SyncBooks()) {
    if (FindBook(handle)) continue;
    AddBook(app_, handle);
    added = BookCount() - 1;
  }
  if (added >= 0) books_->setCurrentIndex(added);
  BringToFront();
}

void WorkbookWindow::ShowBook(const std::shared_ptr<spreadsheet::Application>& app, const BookHandle& handle) {
  // A book already closed loses its tab here, and the closed check below keeps it from being added
  // again; ShowTab then just brings the window forward.
  SyncBooks();
  // A book with a tab is looked at anew: the presenter may know more of it now.
  if (Book* book = FindBook(handle)) TakeSnapshot(*book);
  else if (!app->Read([&](const spreadsheet::AppView&) { return handle->closed; })) AddBook(app, handle);
  ShowTab(handle);
}

void WorkbookWindow::ShowTab(const BookHandle& handle) {
  if (Book* book = FindBook(handle)) books_->setCurrentWidget(book->sheets);
  BringToFront();
}

// Drops the tabs of closed workbooks and reads again those changed since
// they were shown; returns the open workbooks of the window's own
// application worth a tab.
std::vector<BookHandle> WorkbookWindow::SyncBooks() {
  // Backwards, because DropBook shifts the later entries down while the lower indexes still to be
  // visited stay put.
  for (size_t i = tabs_.size(); i-- > 0;) {
    Book& book = *tabs_[i];
    // Asked of the book's own application, which need not be app_. The snapshot keeps the change
    // count it was copied with, so a differing count means the pages are out of date.
    const auto [closed, changes] = book.app->Read(
        [&](const spreadsheet::AppView&) { return std::pair(book.handle->closed, book.handle->model.ChangeCount()); });
    if (closed) DropBook(i);
    else if (book.snapshot->ChangeCount() != changes) TakeSnapshot(book);
  }
  std::vector<BookHandle> results;
  app_->Read([&](const spreadsheet::AppView& view) {
    for (size_t i = 0; i < view.BookCount(); ++i)
      if (IsResult(view.GetBook(i))) results.push_back(view.GetBookHandle(i));
  });
  return results;
}

void WorkbookWindow::BringToFront() {
  // Titles and status are brought up to date before the window appears; the focus goes to the
  // table last, once the window is active.
  Refresh();
  show();
  raise();
  activateWindow();
  FocusTable();
}

// Compares handles, not names or paths, so two books of the same name keep separate tabs.
WorkbookWindow::Book* WorkbookWindow::FindBook(const BookHandle& handle) const {
  for (const auto& book : tabs_)
    if (book->handle == handle) return book.get();
  return nullptr;
}

void WorkbookWindow::AddBook(std::shared_ptr<spreadsheet::Application> app, BookHandle handle) {
  auto book = std::make_unique<Book>();
  book->app = std::move(app);
  book->handle = std::move(handle);
  book->sheets = new QTabWidget;
  book->sheets->setTabPosition(QTabWidget::South);
  book->sheets->setDocumentMode(true);
  TakeSnapshot(*book);
  connect(book->sheets, &QTabWidget::currentChanged, this, [this] {
    Refresh();
    FocusTable();
  });
  // Taken out before the move below leaves book empty. The tab widget has no parent yet; addTab
  // gives it one.
  QWidget* sheetsTab = book->sheets;
  const QString name = BookName(*book);
  // In the list first: adding the tab makes it current, which reads the list.
  tabs_.push_back(std::move(book));
  books_->addTab(sheetsTab, name);
}

// Takes a new snapshot of the workbook and makes its pages over it, on the
// sheet that was current, or the workbook's active one the first time.
void WorkbookWindow::TakeSnapshot(Book& book) {
  size_t active = 0;
  book.app->Read([&](const spreadsheet::AppView&) {
    // The copy is made inside Read; after that the pages work on a constant workbook while the
    // live one may go on changing.
    book.snapshot = std::make_shared<const spreadsheet::Workbook>(book.handle->model);
    active = book.handle->model.ActiveSheet();
  });
  // The sheet is kept by position, not by name. If the new copy has fewer sheets, setCurrentIndex
  // ignores the index and the first tab stays current.
  const int current = book.pages.empty() ? static_cast<int>(active) : book.sheets->currentIndex();
  // Removing and adding tabs would otherwise fire currentChanged, and Refresh would follow
  // pointers in book.pages to views already deleted.
  const QSignalBlocker quiet(book.sheets);
  while (book.sheets->count() > 0) DeleteTab(book.sheets, 0);
  book.pages.clear();
  for (size_t s = 0; s < book.snapshot->Sheets().size(); ++s) {
    // Points into book.pages, so it holds just until the next MakePage grows the vector.
    Page* page = MakePage(book, s);
    book.sheets->addTab(page->tab, page->model->SheetName());
  }
  book.sheets->setCurrentIndex(current);
}

void WorkbookWindow::DropBook(size_t index) {
  DeleteTab(books_, static_cast<int>(index));
  tabs_.erase(tabs_.begin() + static_cast<long>(index));
}

void WorkbookWindow::StepTab(QTabWidget* tabs, int by) {
  const int count = tabs->count();
  // Adding count keeps the sum from going negative: of three tabs, stepping back from 0 gives (0 -
  // 1 + 3) % 3 = 2, and stepping on from 2 gives 0.
  if (count > 1) tabs->setCurrentIndex((tabs->currentIndex() + by + count) % count);
}

void WorkbookWindow::StepSheet(int by) {
  if (Book* book = CurrentBook()) StepTab(book->sheets, by);
}

void WorkbookWindow::FocusTable() {
  if (FrozenTableView* view = CurrentView()) view->setFocus();
}

WorkbookWindow::Page* WorkbookWindow::MakePage(Book& book, size_t sheet) {
  Page page;
  page.view = new FrozenTableView;
  page.model = new SheetModel(book.snapshot, sheet, page.view);
  // The lens gets the same snapshot the model shows, not the live book, so the two agree on rows
  // and columns.
  page.lens = presenter_ ? presenter_->MakeLens(book.handle, *book.snapshot, page.model, page.view)
                         : new SheetLens(page.model, page.view);
  page.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  page.view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Rows share one fixed height taken from the font, so none is measured by its content: a font 16
  // pixels high gives rows of 22.
  page.view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  page.view->verticalHeader()->setDefaultSectionSize(page.view->fontMetrics().height() + 6);
  // Set before the widths and the current cell, which need the header's columns and the lens's
  // rows to exist.
  page.view->setModel(page.lens);
  const std::vector<int> widths = FittingWidths(*page.model, page.view->font());
  for (size_t c = 0; c < widths.size(); ++c) page.view->setColumnWidth(static_cast<int>(c), widths[c]);
  // Panes stored in the sheet win over the lens's own; with neither, nothing is frozen.
  const std::optional<spreadsheet::CellRef> frozen =
      page.model->GetSheet().FrozenAt() ? page.model->GetSheet().FrozenAt() : page.lens->DefaultPanes();
  if (frozen) {
    // The cell is the first one that scrolls, counted from 1: row 2, column 3 freezes one row and
    // two columns. The lens gets the same row count as titles.
    page.view->SetFrozen(frozen->row - 1, frozen->column - 1);
    page.lens->KeepTitles(frozen->row - 1);
  }
  // The lens's start cell wins over the selection stored in the sheet. Either is in the sheet's
  // own coordinates from 1, hence the step to 0 and the mapping into the lens's order.
  const spreadsheet::CellRef selected = page.lens->StartCell().value_or(page.model->GetSheet().Selection());
  page.view->setCurrentIndex(page.lens->mapFromSource(page.model->index(selected.row - 1, selected.column - 1)));
  // Sorted in the lens, which the panes share: a row's first cells stay beside the rest.
  FrozenTableView* view = page.view;
  // Copied out because page is a local that is gone when a title is clicked. The header then shows
  // what the lens reports after StepSort, not the clicked column, and the view returns to the top.
  SheetLens* lens = page.lens;
  connect(view, &FrozenTableView::ColumnTitleClicked, lens, [view, lens](int column) {
    lens->StepSort(column);
    view->ShowSortedColumn(lens->sortColumn(), lens->sortOrder());
    view->verticalScrollBar()->setValue(0);
  });
  page.tab = page.view;
  // Made without a parent, as the splitter adopts it. The tab becomes that splitter, so deleting
  // the tab takes table and panel together.
  page.panel = presenter_ ? presenter_->MakePanel(page.lens, nullptr) : nullptr;
  if (page.panel) page.tab = PanelUnderTable(page);
  book.pages.push_back(page);
  return &book.pages.back();
}

WorkbookWindow::Book* WorkbookWindow::CurrentBook() const {
  const int index = books_->currentIndex();
  // Null with no tab open, or while books_ and tabs_ differ in length.
  return index < 0 || index >= BookCount() ? nullptr : tabs_[static_cast<size_t>(index)].get();
}

int WorkbookWindow::BookCount() const { return static_cast<int>(tabs_.size()); }

void WorkbookWindow::SelectBook(int index) { books_->setCurrentIndex(index); }

void WorkbookWindow::SelectSheet(int index) {
  if (Book* book = CurrentBook()) book->sheets->setCurrentIndex(index);
}

// The table over the panel, which follows the table's selection, its order and its filter.
QWidget* WorkbookWindow::PanelUnderTable(const Page& page) {
  auto* split = new QSplitter(Qt::Vertical);
  split->setChildrenCollapsible(false);
  split->addWidget(page.view);
  split->addWidget(page.panel);
  // The table keeps the larger part, as it does when the window grows.
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  // QSplitter scales these to the room there is, so they act as a ratio: 500 pixels split into
  // about 300 and 200. The stretch factors govern later resizing.
  split->setSizes({3000, 2000});
  FollowSelection(page.view, page.lens, page.panel);
  return split;
}

FrozenTableView* WorkbookWindow::CurrentView() const {
  const Page* page = CurrentPage();
  return page ? page->view : nullptr;
}

SheetPanel* WorkbookWindow::CurrentPanel() const {
  const Page* page = CurrentPage();
  return page ? page->panel : nullptr;
}

const WorkbookWindow::Page* WorkbookWindow::CurrentPage() const {
  Book* book = CurrentBook();
  const int sheet = book ? book->sheets->currentIndex() : -1;
  // Points into the book's pages and is null when there is no sheet; the view, panel and lens
  // getters pass that null on.
  return sheet < 0 || sheet >= static_cast<int>(book->pages.size()) ? nullptr : &book->pages[static_cast<size_t>(sheet)];
}

SheetLens* WorkbookWindow::CurrentLens() const {
  const Page* page = CurrentPage();
  return page ? page->lens : nullptr;
}

BookHandle WorkbookWindow::CurrentHandle() const {
  const Book* book = CurrentBook();
  return book ? book->handle : nullptr;
}

// In sheet order, and empty when no book is current.
std::vector<SheetLens*> WorkbookWindow::CurrentBookLenses() const {
  std::vector<SheetLens*> lenses;
  if (const Book* book = CurrentBook())
    for (const Page& page : book->pages) lenses.push_back(page.lens);
  return lenses;
}

QString WorkbookWindow::StatusText() const { return status_->text(); }

bool WorkbookWindow::IsSaved(const Book& book) const {
  // A closed book counts as saved, having nothing left to write.
  return book.app->Read([&](const spreadsheet::AppView&) { return book.handle->closed || book.handle->model.Saved(); });
}

QString WorkbookWindow::BookName(const Book& book) const {
  // Read from the live book, so a new name shows at the next Refresh without a new snapshot.
  return book.app->Read([&](const spreadsheet::AppView&) { return QString::fromStdString(book.handle->model.Name()); });
}

QString WorkbookWindow::BookPath(const Book& book) const {
  return book.app->Read([&](const spreadsheet::AppView&) { return QString::fromStdString(book.handle->model.Path()); });
}

void WorkbookWindow::Refresh() {
  for (size_t i = 0; i < tabs_.size(); ++i) books_->setTabText(static_cast<int>(i), BookName(*tabs_[i]));
  // Told before the lens is asked for its hint and status below, and also when no book is left.
  if (presenter_) presenter_->CurrentBookChanged();
  Book* book = CurrentBook();
  findBar_->SetHint(CurrentLens() ? CurrentLens()->FindHint() : PlainFindHint());
  if (!book) {
    setWindowTitle(QStringLiteral("pcmac"));
    status_->clear();
    return;
  }
  // Qt replaces "[*]" with its unsaved mark when the window is flagged modified and hides it
  // otherwise, so the title must carry it before the flag is set.
  setWindowTitle(BookName(*book) + QStringLiteral("[*]"));
  setWindowModified(!IsSaved(*book));
  status_->setText(CurrentLens() ? CurrentLens()->Status() : QString());
}

}  // namespace spreadsheet::view
