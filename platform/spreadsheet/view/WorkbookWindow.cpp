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
#include <QMimeData>
#include <QScopeGuard>
#include <QSignalBlocker>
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
  std::shared_ptr<const spreadsheet::Workbook> snapshot;  // what the pages show
  QString source;  // the printout it was made from, for its file name
  QTabWidget* sheets;
  std::vector<Page> pages;
};

namespace {

// Widths that fit each column's longest text, found in one pass over the
// stored cells; the file keeps the widths it was given.
std::vector<int> FittingWidths(const SheetModel& model, const QFont& font) {
  std::vector<QString> longest(static_cast<size_t>(model.columnCount()));
  std::vector<bool> bold(longest.size());
  for (const auto& [row, cells] : model.sheet().rows())
    for (const auto& [column, cell] : cells) {
      const size_t c = static_cast<size_t>(column - 1);
      if (c >= longest.size()) continue;
      const QString text = CellText(cell.value);
      if (text.size() > longest[c].size()) longest[c] = text, bold[c] = cell.style.bold;
    }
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

// A workbook worth a tab: one that holds a cell or was changed. The book a
// run adds before it has written anything is not.
bool IsResult(const spreadsheet::Workbook& book) {
  if (book.changeCount() > 0) return true;
  return std::any_of(book.sheets().begin(), book.sheets().end(),
                     [](const auto& sheet) { return sheet->cellCount() > 0; });
}

// The cells of a selection as HTML, bold and colour kept, for programs that
// paste a table with its look.
QString HtmlCell(const QModelIndex& index) {
  QString style;
  if (index.data(Qt::FontRole).value<QFont>().bold()) style += QStringLiteral("font-weight:bold;");
  const QVariant colour = index.data(Qt::ForegroundRole);
  if (colour.isValid()) style += QStringLiteral("color:%1;").arg(colour.value<QColor>().name());
  const QString text = index.data().toString().toHtmlEscaped();
  return style.isEmpty() ? QStringLiteral("<td>%1</td>").arg(text)
                         : QStringLiteral("<td style=\"%1\">%2</td>").arg(style, text);
}

// Widgets given a tab are the tab's: removing the tab does not delete them.
void DeleteTab(QTabWidget* tabs, int index) {
  QWidget* page = tabs->widget(index);
  tabs->removeTab(index);
  delete page;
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
  connect(books_, &QTabWidget::currentChanged, this, [this] {
    Refresh();
    FocusTable();
  });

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
  // As in a spreadsheet program: Ctrl+PgDn/PgUp between sheets, Ctrl+Tab between books.
  QMenu* windows = menuBar()->addMenu(QStringLiteral("&Окно"));
  windows->addAction(QStringLiteral("Следующий лист"), this, [this] {
    if (Book* book = CurrentBook()) Step(book->sheets, 1);
  })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
  windows->addAction(QStringLiteral("Предыдущий лист"), this, [this] {
    if (Book* book = CurrentBook()) Step(book->sheets, -1);
  })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
  windows->addAction(QStringLiteral("Следующая книга"), this, [this] { Step(books_, 1); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
  windows->addAction(QStringLiteral("Предыдущая книга"), this, [this] { Step(books_, -1); })
      ->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
  resize(1000, 640);
}

WorkbookWindow::~WorkbookWindow() = default;

void WorkbookWindow::ShowWorkbooks() {
  struct Open {
    std::shared_ptr<const spreadsheet::OpenBook> handle;
    uint64_t changes;
    bool result;
  };
  std::vector<Open> open;
  app_->read([&](const spreadsheet::AppView& view) {
    for (size_t i = 0; i < view.bookCount(); ++i) {
      auto handle = view.bookHandle(i);
      open.push_back({handle, handle->model.changeCount(), IsResult(handle->model)});
    }
  });
  for (size_t i = tabs_.size(); i-- > 0;)
    if (std::none_of(open.begin(), open.end(), [&](const Open& o) { return o.handle == tabs_[i]->handle; }))
      DropBook(i);
  int added = -1;
  for (const Open& book : open) {
    const auto tab = std::find_if(tabs_.begin(), tabs_.end(), [&](const auto& b) { return b->handle == book.handle; });
    if (tab != tabs_.end()) {
      if ((*tab)->snapshot->changeCount() != book.changes) Fill(**tab);
    } else if (book.result) {
      AddBook(book.handle);
      added = BookCount() - 1;
    }
  }
  if (added >= 0) books_->setCurrentIndex(added);
  Refresh();
  show();
  raise();
  activateWindow();
  FocusTable();
}

void WorkbookWindow::AddBook(std::shared_ptr<const spreadsheet::OpenBook> handle) {
  auto book = std::make_unique<Book>();
  book->handle = std::move(handle);
  book->source = source_;
  book->sheets = new QTabWidget;
  book->sheets->setTabPosition(QTabWidget::South);
  book->sheets->setDocumentMode(true);
  Fill(*book);
  connect(book->sheets, &QTabWidget::currentChanged, this, [this] {
    Refresh();
    FocusTable();
  });
  QWidget* sheetsTab = book->sheets;
  const QString name = BookName(*book);
  // In the list first: adding the tab makes it current, which reads the list.
  tabs_.push_back(std::move(book));
  books_->addTab(sheetsTab, name);
}

// Takes a new snapshot of the workbook and makes its pages over it, on the
// sheet that was current, or the workbook's active one the first time.
void WorkbookWindow::Fill(Book& book) {
  size_t active = 0;
  app_->read([&](const spreadsheet::AppView&) {
    book.snapshot = std::make_shared<const spreadsheet::Workbook>(book.handle->model);
    active = book.handle->model.activeSheet();
  });
  const int current = book.pages.empty() ? static_cast<int>(active) : book.sheets->currentIndex();
  const QSignalBlocker quiet(book.sheets);
  while (book.sheets->count() > 0) DeleteTab(book.sheets, 0);
  book.pages.clear();
  for (size_t s = 0; s < book.snapshot->sheets().size(); ++s) {
    Page* page = MakePage(book, s);
    book.sheets->addTab(page->view, page->model->sheetName());
  }
  book.sheets->setCurrentIndex(current);
}

void WorkbookWindow::DropBook(size_t index) {
  DeleteTab(books_, static_cast<int>(index));
  tabs_.erase(tabs_.begin() + static_cast<long>(index));
}

void WorkbookWindow::Step(QTabWidget* tabs, int by) {
  const int count = tabs->count();
  if (count > 1) tabs->setCurrentIndex((tabs->currentIndex() + by + count) % count);
}

void WorkbookWindow::FocusTable() {
  if (FrozenTableView* view = CurrentView()) view->setFocus();
}

WorkbookWindow::Page* WorkbookWindow::MakePage(Book& book, size_t sheet) {
  Page page;
  page.view = new FrozenTableView;
  page.model = new SheetModel(book.snapshot, sheet, page.view);
  page.filter = new AlarmFilter(page.model, page.view);
  page.filter->setOnlyAlarms(onlyAlarms_->isChecked());
  page.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  page.view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  page.view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  page.view->verticalHeader()->setDefaultSectionSize(page.view->fontMetrics().height() + 6);
  page.view->setModel(page.filter);
  const std::vector<int> widths = FittingWidths(*page.model, page.view->font());
  for (size_t c = 0; c < widths.size(); ++c) page.view->setColumnWidth(static_cast<int>(c), widths[c]);
  const std::optional<spreadsheet::CellRef>& frozen = page.model->sheet().frozenAt();
  const spreadsheet::CellRef& selected = page.model->sheet().selection();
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
  if (book.source.isEmpty()) return BookName(book) + "_" + date + ".xlsx";
  const QFileInfo printout(book.source);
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

bool WorkbookWindow::SaveBook(Book& book, bool askForName) {
  QString path = BookPath(book);
  if (askForName || path.isEmpty()) {
    path = prompts_.SaveWorkbookFile(this, SuggestedFile(book));
    if (path.isEmpty()) return false;
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) path += QLatin1String(".xlsx");
  }
  try {
    const automation::Value target = app_->workbook(book.handle);
    if (target.isEmpty()) throw automation::Error("The workbook has been closed");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    automation::CallWithText(target, "SaveAs", path.toStdString());
  } catch (const std::exception& e) {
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
  QString html = QStringLiteral("<meta charset=\"utf-8\"><table>");
  for (int row = top; row <= bottom; ++row) {
    html += QStringLiteral("<tr>");
    for (int column = left; column <= right; ++column) {
      const QModelIndex index = view->model()->index(row, column);
      const bool taken = selection->isSelected(index);
      if (taken) text += index.data().toString();
      if (column < right) text += '\t';
      html += taken ? HtmlCell(index) : QStringLiteral("<td></td>");
    }
    text += '\n';
    html += QStringLiteral("</tr>");
  }
  html += QStringLiteral("</table>");
  auto* mime = new QMimeData;
  mime->setText(text);
  mime->setHtml(html);
  QApplication::clipboard()->setMimeData(mime);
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
    const SaveAnswer answer = prompts_.AskToSave(this, BookName(*book));
    if (answer == SaveAnswer::Cancel || (answer == SaveAnswer::Save && !SaveBook(*book, false))) return false;
  }
  // Every question answered: now they all go.
  bool closed = true;
  for (const auto& book : tabs_) {
    try {
      const automation::Value object = app_->workbook(book->handle);
      if (!object.isEmpty()) automation::Call(object, "Close");
    } catch (const std::exception& e) {
      prompts_.Tell(this,
                    QStringLiteral("Книга %1 не закрыта.\n%2").arg(BookName(*book), QString::fromUtf8(e.what())),
                    true);
      closed = false;
    }
  }
  for (size_t i = tabs_.size(); i-- > 0;)
    if (app_->read([&](const spreadsheet::AppView&) { return tabs_[i]->handle->closed; })) DropBook(i);
  Refresh();
  return closed;
}

void WorkbookWindow::closeEvent(QCloseEvent* event) {
  if (!ConfirmClose()) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace spreadsheet::view
