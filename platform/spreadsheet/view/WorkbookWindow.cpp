#include "platform/spreadsheet/view/WorkbookWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <algorithm>

#include "platform/automation/CallForms.h"
#include "platform/automation/Error.h"

namespace spreadsheet::view {

struct WorkbookWindow::Page {
  SheetModel* model;
  AlarmFilter* filter;
  FrozenTableView* view;
};

struct WorkbookWindow::Book {
  std::shared_ptr<const spreadsheet::OpenBook> handle;
  QTabWidget* sheets;
  std::vector<Page> pages;
};

namespace {

// Widths that fit each column's longest text, found in one pass over the
// stored cells; the file keeps the widths it was given.
std::vector<int> FittingWidths(const SheetModel& model, const QFont& font) {
  std::vector<QString> longest(static_cast<size_t>(model.columnCount()));
  std::vector<bool> bold(longest.size());
  model.readSheet([&](const spreadsheet::Sheet& sheet) {
    for (const auto& [row, cells] : sheet.rows())
      for (const auto& [column, cell] : cells) {
        const size_t c = static_cast<size_t>(column - 1);
        if (c >= longest.size()) continue;
        const QString text = CellText(cell.value);
        if (text.size() > longest[c].size()) longest[c] = text, bold[c] = cell.style.bold;
      }
  });
  QFont boldFont = font;
  boldFont.setBold(true);
  const QFontMetrics plain(font), heavy(boldFont);
  std::vector<int> widths;
  for (size_t c = 0; c < longest.size(); ++c) {
    const int text = (bold[c] ? heavy : plain).horizontalAdvance(longest[c]);
    widths.push_back(std::clamp(text + 12, 40, 480));
  }
  return widths;
}

}  // namespace

WorkbookWindow::WorkbookWindow(std::shared_ptr<spreadsheet::Application> app, WorkbookPrompts& prompts,
                               QWidget* parent)
    : QMainWindow(parent), app_(std::move(app)), prompts_(prompts) {
  books_ = new QTabWidget(this);
  books_->setDocumentMode(true);
  setCentralWidget(books_);
  status_ = new QLabel(this);
  statusBar()->addWidget(status_);
  connect(books_, &QTabWidget::currentChanged, this, [this] { Refresh(); });

  QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
  QAction* save = file->addAction(QStringLiteral("&Сохранить"), this, [this] { Save(); });
  save->setShortcut(QKeySequence::Save);
  QAction* saveAs = file->addAction(QStringLiteral("Сохранить &как..."), this, [this] { SaveAs(); });
  saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  file->addAction(QStringLiteral("&Открыть в программе электронных таблиц"), this,
                  [this] { OpenInSpreadsheetProgram(); });
  file->addSeparator();
  file->addAction(QStringLiteral("&Закрыть"), this, [this] { close(); })->setShortcut(QKeySequence::Close);
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Правка"));
  edit->addAction(QStringLiteral("&Копировать"), this, [this] { CopySelection(); })
      ->setShortcut(QKeySequence::Copy);
  QMenu* view = menuBar()->addMenu(QStringLiteral("&Вид"));
  onlyAlarms_ = view->addAction(QStringLiteral("Только тракты с авариями"));
  onlyAlarms_->setCheckable(true);
  connect(onlyAlarms_, &QAction::toggled, this, [this](bool on) { SetOnlyAlarms(on); });
  resize(1000, 640);
}

WorkbookWindow::~WorkbookWindow() = default;

void WorkbookWindow::ShowWorkbooks() {
  std::vector<std::shared_ptr<const spreadsheet::OpenBook>> open;
  app_->read([&](const spreadsheet::AppView& view) {
    for (size_t i = 0; i < view.bookCount(); ++i) open.push_back(view.bookHandle(i));
  });
  for (size_t i = tabs_.size(); i-- > 0;) {
    if (std::find(open.begin(), open.end(), tabs_[i]->handle) != open.end()) continue;
    books_->removeTab(static_cast<int>(i));
    delete tabs_[i]->sheets;
    tabs_.erase(tabs_.begin() + static_cast<long>(i));
  }
  for (const auto& handle : open) {
    const bool shown = std::any_of(tabs_.begin(), tabs_.end(), [&](const auto& b) { return b->handle == handle; });
    if (!shown) AddBook(handle);
  }
  if (!tabs_.empty()) books_->setCurrentIndex(books_->count() - 1);
  Refresh();
  show();
  raise();
  activateWindow();
}

void WorkbookWindow::AddBook(std::shared_ptr<const spreadsheet::OpenBook> handle) {
  auto book = std::make_unique<Book>();
  book->handle = std::move(handle);
  book->sheets = new QTabWidget;
  book->sheets->setTabPosition(QTabWidget::South);
  book->sheets->setDocumentMode(true);
  size_t sheets = 0, active = 0;
  app_->read([&](const spreadsheet::AppView&) {
    sheets = book->handle->model.sheets().size();
    active = book->handle->model.activeSheet();
  });
  for (size_t s = 0; s < sheets; ++s) {
    Page* page = MakePage(*book, s);
    book->sheets->addTab(page->view, page->model->sheetName());
  }
  book->sheets->setCurrentIndex(static_cast<int>(active));
  connect(book->sheets, &QTabWidget::currentChanged, this, [this] { Refresh(); });
  QWidget* sheetsTab = book->sheets;
  const QString name = BookName(*book);
  // In the list first: adding the tab makes it current, which reads the list.
  tabs_.push_back(std::move(book));
  books_->addTab(sheetsTab, name);
}

WorkbookWindow::Page* WorkbookWindow::MakePage(Book& book, size_t sheet) {
  Page page;
  page.view = new FrozenTableView;
  page.model = new SheetModel(app_, book.handle, sheet, page.view);
  page.filter = new AlarmFilter(page.model, page.view);
  page.filter->setOnlyAlarms(onlyAlarms_->isChecked());
  page.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  page.view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  page.view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  page.view->verticalHeader()->setDefaultSectionSize(page.view->fontMetrics().height() + 6);
  page.view->setModel(page.filter);
  const std::vector<int> widths = FittingWidths(*page.model, page.view->font());
  for (size_t c = 0; c < widths.size(); ++c) page.view->setColumnWidth(static_cast<int>(c), widths[c]);
  std::optional<spreadsheet::CellRef> frozen;
  spreadsheet::CellRef selected;
  page.model->readSheet([&](const spreadsheet::Sheet& s) {
    frozen = s.frozenAt();
    selected = s.selection();
  });
  if (frozen) page.view->setFrozen(frozen->row - 1, frozen->column - 1);
  page.view->setCurrentIndex(page.filter->mapFromSource(page.model->index(selected.row - 1, selected.column - 1)));
  book.pages.push_back(page);
  return &book.pages.back();
}

WorkbookWindow::Book* WorkbookWindow::CurrentBook() const {
  const int index = books_->currentIndex();
  return index < 0 || index >= BookCount() ? nullptr : tabs_[static_cast<size_t>(index)].get();
}

int WorkbookWindow::BookCount() const { return static_cast<int>(tabs_.size()); }

bool WorkbookWindow::HasWorkbooks() const {
  return app_->read([](const spreadsheet::AppView& view) { return view.bookCount() > 0; });
}

void WorkbookWindow::SelectBook(int index) { books_->setCurrentIndex(index); }

void WorkbookWindow::SelectSheet(int index) {
  if (Book* book = CurrentBook()) book->sheets->setCurrentIndex(index);
}

FrozenTableView* WorkbookWindow::CurrentView() const {
  Book* book = CurrentBook();
  return book ? static_cast<FrozenTableView*>(book->sheets->currentWidget()) : nullptr;
}

AlarmFilter* WorkbookWindow::CurrentFilter() const {
  FrozenTableView* view = CurrentView();
  return view ? static_cast<AlarmFilter*>(view->model()) : nullptr;
}

QString WorkbookWindow::StatusText() const { return status_->text(); }

bool WorkbookWindow::IsSaved(const Book& book) const {
  return app_->read([&](const spreadsheet::AppView&) { return book.handle->closed || book.handle->model.saved(); });
}

QString WorkbookWindow::BookName(const Book& book) const {
  return app_->read([&](const spreadsheet::AppView&) { return QString::fromStdString(book.handle->model.name()); });
}

QString WorkbookWindow::BookPath(const Book& book) const {
  return app_->read([&](const spreadsheet::AppView&) { return QString::fromStdString(book.handle->model.path()); });
}

QString WorkbookWindow::SuggestedFile(const Book& book) const {
  const QString path = BookPath(book);
  if (!path.isEmpty()) return path;
  const QString date = QDate::currentDate().toString(Qt::ISODate);
  if (source_.isEmpty()) return BookName(book) + "_" + date + ".xlsx";
  const QFileInfo printout(source_);
  return printout.dir().filePath(printout.completeBaseName() + "_" + date + ".xlsx");
}

void WorkbookWindow::Refresh() {
  for (size_t i = 0; i < tabs_.size(); ++i) books_->setTabText(static_cast<int>(i), BookName(*tabs_[i]));
  Book* book = CurrentBook();
  if (!book) {
    setWindowTitle(QStringLiteral("pcmac"));
    status_->clear();
    return;
  }
  setWindowTitle(BookName(*book) + QStringLiteral("[*]"));
  setWindowModified(!IsSaved(*book));
  const LinkCounts counts = CurrentFilter() ? CurrentFilter()->counts() : LinkCounts{};
  status_->setText(QStringLiteral("Трактов: %1    с авариями: %2    err: %3")
                       .arg(counts.shown)
                       .arg(counts.alarmed)
                       .arg(counts.failed));
}

// The workbook as the application's automation object, found by its place
// in the Workbooks collection.
automation::Value WorkbookWindow::BookObject(const Book& book) const {
  int position = 0;
  app_->read([&](const spreadsheet::AppView& view) {
    for (size_t i = 0; i < view.bookCount(); ++i)
      if (view.bookHandle(i) == book.handle) position = static_cast<int>(i) + 1;
  });
  const automation::Value app{automation::ObjectPtr(app_)};
  return automation::ReadByInt(automation::Read(app, "WorkBooks"), "Item", position);
}

bool WorkbookWindow::SaveBook(Book& book, bool askForName) {
  QString path = BookPath(book);
  if (askForName || path.isEmpty()) {
    path = prompts_.SaveWorkbookFile(this, SuggestedFile(book));
    if (path.isEmpty()) return false;
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) path += QLatin1String(".xlsx");
  }
  try {
    const automation::Value target = BookObject(book);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    automation::CallWithText(target, "SaveAs", path.toStdString());
    QApplication::restoreOverrideCursor();
  } catch (const automation::Error& e) {
    QApplication::restoreOverrideCursor();
    prompts_.Tell(this, QStringLiteral("Книга не сохранена.\n%1").arg(QString::fromUtf8(e.what())), true);
    return false;
  }
  Refresh();
  return true;
}

bool WorkbookWindow::Save() {
  Book* book = CurrentBook();
  return book && SaveBook(*book, false);
}

bool WorkbookWindow::SaveAs() {
  Book* book = CurrentBook();
  return book && SaveBook(*book, true);
}

void WorkbookWindow::OpenInSpreadsheetProgram() {
  Book* book = CurrentBook();
  if (!book) return;
  if (!IsSaved(*book) || !QFileInfo(SuggestedFile(*book)).isAbsolute()) {
    // The program can only open what is on disk.
    if (prompts_.AskToSave(this, BookName(*book)) != SaveAnswer::Save || !SaveBook(*book, false)) return;
  }
  const QString path = BookPath(*book);
  if (path.isEmpty()) return;
  if (!prompts_.OpenWithDesktop(path))
    prompts_.Tell(this,
                  QStringLiteral("На этом компьютере не задана программа для открытия книг xlsx.\n"
                                 "Книга сохранена в файле %1.")
                      .arg(path),
                  false);
}

void WorkbookWindow::CopySelection() {
  FrozenTableView* view = CurrentView();
  if (!view) return;
  const QModelIndexList selected = view->selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return;
  int top = selected.first().row(), bottom = top, left = selected.first().column(), right = left;
  for (const QModelIndex& index : selected) {
    top = std::min(top, index.row());
    bottom = std::max(bottom, index.row());
    left = std::min(left, index.column());
    right = std::max(right, index.column());
  }
  const QItemSelectionModel* selection = view->selectionModel();
  QString text;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      const QModelIndex index = view->model()->index(row, column);
      if (selection->isSelected(index)) text += index.data().toString();
      if (column < right) text += '\t';
    }
    text += '\n';
  }
  QApplication::clipboard()->setText(text);
}

void WorkbookWindow::SetOnlyAlarms(bool only) {
  if (onlyAlarms_->isChecked() != only) onlyAlarms_->setChecked(only);
  for (const auto& book : tabs_)
    for (const Page& page : book->pages) page.filter->setOnlyAlarms(only);
  Refresh();
}

bool WorkbookWindow::ConfirmClose() {
  for (const auto& book : tabs_) {
    if (IsSaved(*book)) continue;
    books_->setCurrentWidget(book->sheets);
    switch (prompts_.AskToSave(this, BookName(*book))) {
      case SaveAnswer::Save:
        if (!SaveBook(*book, false)) return false;
        break;
      case SaveAnswer::DontSave:
        automation::Call(BookObject(*book), "Close");
        break;
      case SaveAnswer::Cancel: return false;
    }
  }
  return true;
}

void WorkbookWindow::closeEvent(QCloseEvent* event) {
  if (!ConfirmClose()) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace spreadsheet::view
