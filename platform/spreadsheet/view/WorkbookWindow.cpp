#include "platform/spreadsheet/view/WorkbookWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <algorithm>

#include "excel/ComparisonTask.h"
#include "excel/Excel_Class.h"
#include "excel/MissingLinksTask.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Error.h"
#include "platform/automation/Registry.h"
#include "platform/spreadsheet/Registration.h"
#include "platform/spreadsheet/view/FindBar.h"
#include "platform/spreadsheet/view/MissingLinksDialog.h"
#include "platform/spreadsheet/view/ResultTask.h"
#include "platform/spreadsheet/view/SheetPdf.h"
#include "platform/spreadsheet/view/TableClipboard.h"

namespace spreadsheet::view {

struct WorkbookWindow::Page {
  SheetModel* model;
  AlarmFilter* filter;
  FrozenTableView* view;
};

struct WorkbookWindow::Book {
  std::shared_ptr<const spreadsheet::OpenBook> handle;
  std::shared_ptr<const spreadsheet::Workbook> snapshot;  // what the pages show
  ResultSource source;  // what it was made from: its file name, its comparison
  QString earlier;      // the earlier printout, for a comparison made here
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
  if (model.sumColumn() >= 0) {
    QString& sums = longest[static_cast<size_t>(model.sumColumn())];
    for (const auto& [row, cells] : model.sheet().rows()) {
      const QString text = model.text(row - 1, model.sumColumn());
      if (text.size() > sums.size()) sums = text;
    }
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

// A comparison opened again is known by its sheet of links gone: there an
// alarm is a rise.
bool LooksLikeComparison(const spreadsheet::Workbook& book) {
  const std::optional<size_t> gone = book.sheetIndex("Пропали");
  if (!gone) return false;
  const std::optional<LinkTable> table = FindLinkTable(*book.sheets()[*gone]);
  return table && table->list;
}

// The comparison's steps add their workbook to the running application; it
// tells its name before it is shown, so that its tab knows what it is.
class NamingSteps : public GivenFiles {
 public:
  NamingSteps(std::string printout, std::string journal, std::function<void(const QString&)> named)
      : GivenFiles(std::move(printout), std::move(journal)), named_(std::move(named)) {}
  void PrintoutRead(const Excel_Class& excel) override {
    named_(QString::fromStdString(automation::Read(excel.Book, "Name").toText()));
  }

 private:
  std::function<void(const QString&)> named_;
};

// Writes a copy of a file whole, or leaves the target as it was.
bool CopyWhole(const QString& from, const QString& to, QString* error) {
  if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath()) return true;
  QFile source(from);
  QSaveFile target(to);
  if (!source.open(QIODevice::ReadOnly)) return *error = source.errorString(), false;
  if (!target.open(QIODevice::WriteOnly)) return *error = target.errorString(), false;
  while (!source.atEnd()) {
    const QByteArray chunk = source.read(1 << 20);
    if (chunk.isEmpty() && source.error() != QFileDevice::NoError) return *error = source.errorString(), false;
    if (target.write(chunk) != chunk.size()) return *error = target.errorString(), false;
  }
  if (!target.commit()) return *error = target.errorString(), false;
  return true;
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

  findStatus_ = new QLabel(this);
  statusBar()->addPermanentWidget(findStatus_);
  findBar_ = new FindBar(this);
  addToolBar(Qt::BottomToolBarArea, findBar_);
  connect(findBar_, &FindBar::textEdited, this, &WorkbookWindow::Find);
  connect(findBar_, &FindBar::next, this, &WorkbookWindow::FindNext);
  connect(findBar_, &FindBar::previous, this, &WorkbookWindow::FindPrevious);
  connect(findBar_, &FindBar::closed, this, [this] {
    findStatus_->clear();
    FocusTable();
  });

  QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
  file->addAction(QStringLiteral("&Открыть..."), this, [this] { Open(); })->setShortcut(QKeySequence::Open);
  QAction* save = file->addAction(QStringLiteral("&Сохранить"), this, [this] { Save(); });
  save->setShortcut(QKeySequence::Save);
  QAction* saveAs = file->addAction(QStringLiteral("Сохранить &как..."), this, [this] { SaveAs(); });
  saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  file->addAction(QStringLiteral("&Экспорт в PDF..."), this, [this] { ExportPdf(); });
  compare_ = file->addAction(QStringLiteral("С&равнить с распечаткой..."), this, [this] { CompareWithPrintout(); });
  file->addAction(QStringLiteral("&Открыть в программе электронных таблиц"), this,
                  [this] { OpenInSpreadsheetProgram(); });
  file->addSeparator();
  file->addAction(QStringLiteral("&Закрыть"), this, [this] { close(); })->setShortcut(QKeySequence::Close);
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Правка"));
  edit->addAction(QStringLiteral("&Копировать"), this, [this] { CopySelection(); })
      ->setShortcut(QKeySequence::Copy);
  edit->addSeparator();
  edit->addAction(QStringLiteral("&Найти..."), this, [this] { OpenFind(); })->setShortcut(QKeySequence::Find);
  edit->addAction(QStringLiteral("Найти &далее"), this, [this] { FindNext(); })
      ->setShortcut(QKeySequence::FindNext);
  edit->addAction(QStringLiteral("Найти &ранее"), this, [this] { FindPrevious(); })
      ->setShortcut(QKeySequence::FindPrevious);
  QMenu* view = menuBar()->addMenu(QStringLiteral("&Вид"));
  onlyAlarms_ = view->addAction(QStringLiteral("Только тракты с авариями"));
  onlyAlarms_->setCheckable(true);
  connect(onlyAlarms_, &QAction::toggled, this, [this](bool on) { SetOnlyAlarms(on); });
  missingLinks_ = view->addAction(QStringLiteral("Недостающие тракты"), this, [this] { ShowMissingLinks(); });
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

// A task still running is stopped before the window it reports to goes.
WorkbookWindow::~WorkbookWindow() { task_.reset(); }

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
      const QString name =
          app_->read([&](const spreadsheet::AppView&) { return QString::fromStdString(book.handle->model.name()); });
      const auto comparison = comparisons_.find(name);
      if (comparison != comparisons_.end()) {
        AddBook(book.handle, comparison->second.first, comparison->second.second);
        comparisons_.erase(comparison);
      } else {
        AddBook(book.handle, source_);
      }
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

void WorkbookWindow::AddBook(std::shared_ptr<const spreadsheet::OpenBook> handle, const ResultSource& source,
                             const QString& earlier) {
  auto book = std::make_unique<Book>();
  book->handle = std::move(handle);
  book->source = source;
  book->earlier = earlier;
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
  const Alarm alarm = !book.earlier.isEmpty() || LooksLikeComparison(*book.snapshot) ? Alarm::Rise : Alarm::NotZero;
  if (!book.snapshot->path().empty()) page.model->restoreLook(alarm);
  page.filter = new AlarmFilter(page.model, alarm, page.view);
  page.filter->setOnlyAlarms(onlyAlarms_->isChecked());
  page.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  page.view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  page.view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  page.view->verticalHeader()->setDefaultSectionSize(page.view->fontMetrics().height() + 6);
  page.view->setModel(page.filter);
  const std::vector<int> widths = FittingWidths(*page.model, page.view->font());
  for (size_t c = 0; c < widths.size(); ++c) page.view->setColumnWidth(static_cast<int>(c), widths[c]);
  const std::optional<spreadsheet::CellRef>& frozen = page.model->sheet().frozenAt();
  // A table that came without its look came without its selection too: it opens on its first counter.
  const spreadsheet::CellRef selected = page.model->lookRestored()
                                            ? spreadsheet::CellRef{page.model->linkTable()->firstLinkRow() + 1, 3}
                                            : page.model->sheet().selection();
  if (frozen) page.view->setFrozen(frozen->row - 1, frozen->column - 1);
  else if (page.model->lookRestored()) page.view->setFrozen(page.model->linkTable()->firstLinkRow(), 2);
  page.view->setCurrentIndex(page.filter->mapFromSource(page.model->index(selected.row - 1, selected.column - 1)));
  // Sorted in the filter, which the panes share: a link's name stays beside its counters.
  FrozenTableView* view = page.view;
  AlarmFilter* filter = page.filter;
  connect(view, &FrozenTableView::columnTitleClicked, filter, [view, filter](int column) {
    filter->stepSort(column);
    view->showSortedColumn(filter->sortColumn(), filter->sortOrder());
    view->verticalScrollBar()->setValue(0);
  });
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
  if (book.source.printout.isEmpty()) return BookName(book) + "_" + date + ".xlsx";
  const QFileInfo printout(book.source.printout);
  const QString kind = book.earlier.isEmpty() ? QString() : QStringLiteral("_сравнение");
  return printout.dir().filePath(printout.completeBaseName() + kind + "_" + date + ".xlsx");
}

void WorkbookWindow::Refresh() {
  for (size_t i = 0; i < tabs_.size(); ++i) books_->setTabText(static_cast<int>(i), BookName(*tabs_[i]));
  Book* book = CurrentBook();
  const bool inputs = book && book->source.HasInputs() && !task_;
  compare_->setEnabled(inputs);
  missingLinks_->setEnabled(inputs);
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
  const QString from = BookPath(book);
  // Unchanged since it was read or saved: the file holds it already.
  if (!askForName && !from.isEmpty() && IsSaved(book)) return true;
  QString path = from;
  if (askForName || path.isEmpty()) {
    path = prompts_.SaveWorkbookFile(this, SuggestedFile(book));
    if (path.isEmpty()) return false;
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) path += QLatin1String(".xlsx");
  }
  // The application's reader kept the values of a file but not its look: a
  // copy of the file keeps both.
  const bool restored = std::any_of(book.pages.begin(), book.pages.end(),
                                    [](const Page& page) { return page.model->lookRestored(); });
  if (restored && IsSaved(book) && from.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) {
    QString error;
    if (!CopyWhole(from, path, &error)) {
      prompts_.Tell(this, QStringLiteral("Книга не сохранена.\n%1\n%2").arg(path, error), true);
      return false;
    }
    return true;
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
  QString html;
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
  PutTableOnClipboard(text, html);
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
  // A comparison still running would add a book to a window closed on it.
  task_.reset();
  statusBar()->clearMessage();
  event->accept();
}

bool WorkbookWindow::OpenWorkbook(const QString& path) {
  std::string opened;
  try {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const automation::Value books = automation::Read(automation::Value(automation::ObjectPtr(app_)), "WorkBooks");
    opened = automation::Read(automation::ReadByText(books, "Open", path.toStdString()), "FullName").toText();
  } catch (const std::exception& e) {
    prompts_.Tell(this, QStringLiteral("Книга %1 не открыта.\n%2").arg(path, QString::fromUtf8(e.what())), true);
    return false;
  }
  const auto handle = app_->read([&](const spreadsheet::AppView& view) {
    for (size_t i = 0; i < view.bookCount(); ++i)
      if (view.book(i).path() == opened) return view.bookHandle(i);
    return std::shared_ptr<const spreadsheet::OpenBook>();
  });
  if (!handle) return false;
  auto tab = std::find_if(tabs_.begin(), tabs_.end(), [&](const auto& b) { return b->handle == handle; });
  // Opened from a file, it is no result of this run: nothing is known of its inputs.
  if (tab == tabs_.end()) AddBook(handle, ResultSource{QString(), QString(), ResultSource::AllColumns()});
  tab = std::find_if(tabs_.begin(), tabs_.end(), [&](const auto& b) { return b->handle == handle; });
  books_->setCurrentIndex(static_cast<int>(tab - tabs_.begin()));
  Refresh();
  show();
  raise();
  activateWindow();
  FocusTable();
  return true;
}

void WorkbookWindow::Open() {
  const Book* book = CurrentBook();
  const QString from = book ? SuggestedFile(*book) : QString();
  const QString folder = QFileInfo(from).isAbsolute() ? QFileInfo(from).absolutePath() : QDir::currentPath();
  const QString path = prompts_.OpenWorkbookFile(this, folder);
  if (!path.isEmpty()) OpenWorkbook(path);
}

bool WorkbookWindow::ExportPdf() {
  Book* book = CurrentBook();
  FrozenTableView* view = CurrentView();
  if (!book || !view) return false;
  const SheetModel* model = CurrentFilter()->sheetModel();
  const QFileInfo workbook(SuggestedFile(*book));
  const QString suggested =
      workbook.dir().filePath(workbook.completeBaseName() + "_" + model->sheetName() + QStringLiteral(".pdf"));
  QString path = prompts_.SavePdfFile(this, suggested);
  if (path.isEmpty()) return false;
  if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QLatin1String(".pdf");
  PdfSheet sheet;
  sheet.shown = view->model();
  // The titles a sheet keeps in view; a list of links has its own row of them.
  sheet.titleRows = view->frozenRows();
  if (sheet.titleRows == 0 && model->linkTable()) sheet.titleRows = model->linkTable()->firstLinkRow();
  sheet.frozenColumns = view->frozenColumns();
  sheet.caption = BookName(*book) + QStringLiteral(" — ") + model->sheetName();
  QString error;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool written = WriteSheetPdf(path, sheet, &error);
  QApplication::restoreOverrideCursor();
  if (!written) prompts_.Tell(this, QStringLiteral("PDF не записан.\n%1\n%2").arg(path, error), true);
  return written;
}

void WorkbookWindow::OpenFind() {
  findBar_->open();
  if (!findBar_->text().isEmpty()) Find(findBar_->text());
}

void WorkbookWindow::Find(const QString& text) {
  if (findBar_->text() != text) {
    findBar_->setText(text);  // comes back here through textEdited
    return;
  }
  if (text.isEmpty()) {
    findStatus_->clear();
    return;
  }
  GoToMatch(0);
}

void WorkbookWindow::FindNext() {
  if (findBar_->text().isEmpty()) OpenFind();
  else GoToMatch(1);
}

void WorkbookWindow::FindPrevious() {
  if (findBar_->text().isEmpty()) OpenFind();
  else GoToMatch(-1);
}

MissingLinksDialog* WorkbookWindow::MissingLinksTable() const { return missing_.data(); }

QString WorkbookWindow::FindStatus() const { return findStatus_->text(); }

// The links of every sheet of the book whose direction or LTG holds the
// text, in the order the views show them.
std::vector<WorkbookWindow::Match> WorkbookWindow::Matches(const Book& book, const QString& text) const {
  const QString wanted = FoldForFind(text);
  std::vector<Match> matches;
  for (size_t s = 0; s < book.pages.size(); ++s) {
    const Page& page = book.pages[s];
    const std::optional<LinkTable>& table = page.model->linkTable();
    if (!table) continue;
    for (int row = 0; row < page.filter->rowCount(); ++row) {
      const int source = page.filter->mapToSource(page.filter->index(row, 0)).row();
      if (source < table->firstLinkRow()) continue;
      for (const int column : {LinkTable::kDirectionColumn, LinkTable::kLinkColumn})
        if (FoldForFind(page.model->text(source, column)).contains(wanted)) {
          matches.push_back({static_cast<int>(s), row, column});
          break;
        }
    }
  }
  return matches;
}

void WorkbookWindow::GoToMatch(int step) {
  Book* book = CurrentBook();
  if (!book) return;
  const std::vector<Match> matches = Matches(*book, findBar_->text());
  if (matches.empty()) {
    findStatus_->setText(QStringLiteral("0 из 0"));
    return;
  }
  // Where the search stands: the current cell of the current sheet.
  const int sheet = book->sheets->currentIndex();
  const int row = CurrentView() ? CurrentView()->currentIndex().row() : -1;
  const auto before = [&](const Match& m) { return m.sheet < sheet || (m.sheet == sheet && m.row < row); };
  const auto atOrBefore = [&](const Match& m) { return before(m) || (m.sheet == sheet && m.row == row); };
  const auto from = [&](const Match& m) { return step == 0 ? before(m) : atOrBefore(m); };
  const int count = static_cast<int>(matches.size());
  int index;
  if (step < 0) {
    index = static_cast<int>(std::count_if(matches.begin(), matches.end(), before)) - 1;
    if (index < 0) index = count - 1;
  } else {
    index = static_cast<int>(std::count_if(matches.begin(), matches.end(), from));
    if (index >= count) index = 0;
  }
  const Match& match = matches[static_cast<size_t>(index)];
  const bool typing = findBar_->isVisible();
  book->sheets->setCurrentIndex(match.sheet);
  const Page& page = book->pages[static_cast<size_t>(match.sheet)];
  const QModelIndex cell = page.filter->index(match.row, match.column);
  page.view->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
  page.view->scrollTo(cell);
  findStatus_->setText(QStringLiteral("%1 из %2").arg(index + 1).arg(count));
  if (typing) findBar_->keepTyping();
}

void WorkbookWindow::StartTask(std::unique_ptr<ResultTask> task, const QString& what,
                               std::function<void(const QString&)> done) {
  task_ = std::move(task);
  connect(task_.get(), &ResultTask::finished, this, [this, done](const QString& told) {
    // The task's thread has ended; the object goes once its signal is out.
    task_.release()->deleteLater();
    statusBar()->clearMessage();
    Refresh();
    done(told);
  });
  statusBar()->showMessage(what);
  task_->start();
  Refresh();
}

void WorkbookWindow::CompareWithPrintout() {
  Book* book = CurrentBook();
  if (!book || !book->source.HasInputs() || task_) return;
  const ResultSource source = book->source;
  const QString earlier = prompts_.EarlierPrintoutFile(this, QFileInfo(source.printout).absolutePath());
  if (earlier.isEmpty()) return;
  // The steps add their workbook to the running application: it must be this window's.
  automation::ObjectPtr running;
  try {
    running = automation::GetActiveObject(spreadsheet::kProgId);
  } catch (const std::exception&) {
  }
  if (running != app_) {
    prompts_.Tell(this, QStringLiteral("Сравнение не выполнено: книги этого окна уже закрыты."), true);
    return;
  }
  try {
    // The comparison writes three sheets, and the engine adds none to a book.
    automation::WriteInt(automation::Value(automation::ObjectPtr(app_)), "SheetsInNewWorkbook", 3);
  } catch (const std::exception& e) {
    prompts_.Tell(this, QStringLiteral("Сравнение не выполнено.\n%1").arg(QString::fromUtf8(e.what())), true);
    return;
  }
  auto task = std::make_unique<ResultTask>(
      source.columns, [this, source, earlier](UserPort& port, ResultTask& self) {
        NamingSteps steps(source.printout.toStdString(), source.journal.toStdString(),
                          [this, &self, source, earlier](const QString& name) {
                            self.post([this, name, source, earlier] { comparisons_[name] = {source, earlier}; });
                          });
        RunComparisonTask(port, steps, earlier.toStdString());
      });
  StartTask(std::move(task), QStringLiteral("Сравнение с распечаткой %1...").arg(QFileInfo(earlier).fileName()),
            [this](const QString& told) {
              if (!told.isEmpty()) prompts_.Tell(this, QStringLiteral("Сравнение не выполнено.\n%1").arg(told), true);
              ShowWorkbooks();
            });
}

void WorkbookWindow::ShowMissingLinks() {
  Book* book = CurrentBook();
  if (!book || !book->source.HasInputs() || task_) return;
  const ResultSource source = book->source;
  auto found = std::make_shared<std::optional<MissingLinks>>();
  auto task = std::make_unique<ResultTask>(source.columns, [source, found](UserPort& port, ResultTask&) {
    GivenFiles steps(source.printout.toStdString(), source.journal.toStdString());
    *found = RunMissingLinksTask(port, steps);
  });
  StartTask(std::move(task), QStringLiteral("Поиск недостающих трактов..."), [this, source, found](const QString& told) {
    if (!told.isEmpty() || !*found) {
      prompts_.Tell(this, QStringLiteral("Недостающие тракты не найдены.\n%1").arg(told), true);
      return;
    }
    if (missing_) missing_->close();
    missing_ = new MissingLinksDialog(**found, QFileInfo(source.printout).fileName(), this);
    missing_->setAttribute(Qt::WA_DeleteOnClose);
    missing_->show();
  });
}

}  // namespace spreadsheet::view
