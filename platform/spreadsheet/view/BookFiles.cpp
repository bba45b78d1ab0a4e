// The window's files: open, save, close with the question about unsaved
// books, copy to the clipboard, PDF, and the desktop's spreadsheet program.
#include <QApplication>
#include <QCloseEvent>
#include <QStatusBar>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>

#include "platform/automation/CallForms.h"
#include "platform/automation/Error.h"
#include "platform/spreadsheet/view/SheetPdf.h"
#include "platform/spreadsheet/view/TableClipboard.h"
#include "platform/spreadsheet/view/WindowBook.h"

namespace spreadsheet::view {

namespace {

// The cells of a selection as HTML, bold and colour kept, for programs that
// paste a table with its look.
QString HtmlCell(const QModelIndex& index) {
  QString style;
  // A model that gives no font for the cell yields a default QFont here.
  if (index.data(Qt::FontRole).value<QFont>().bold()) style += QStringLiteral("font-weight:bold;");
  const QVariant colour = index.data(Qt::ForegroundRole);
  if (colour.isValid()) style += QStringLiteral("color:%1;").arg(colour.value<QColor>().name());
  const QString text = index.data().toString().toHtmlEscaped();
  // Both values go into one arg call: chained calls would replace a "%1" standing in the cell's
  // own text.
  return style.isEmpty() ? QStringLiteral("<td>%1</td>").arg(text)
                         : QStringLiteral("<td style=\"%1\">%2</td>").arg(style, text);
}

// Writes a copy of a file whole, or leaves the target as it was.
bool CopyWhole(const QString& from, const QString& to, QString* error) {
  if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath()) return true;
  QFile source(from);
  // QSaveFile writes to a temporary file and replaces the target at commit(), so the early returns
  // below leave an existing file as it was.
  QSaveFile target(to);
  if (!source.open(QIODevice::ReadOnly)) return *error = source.errorString(), false;
  if (!target.open(QIODevice::WriteOnly)) return *error = target.errorString(), false;
  while (!source.atEnd()) {
    const QByteArray chunk = source.read(1 << 20);
    // An empty chunk alone does not tell a failure from the end of the file, so the error state
    // decides.
    if (chunk.isEmpty() && source.error() != QFileDevice::NoError) return *error = source.errorString(), false;
    if (target.write(chunk) != chunk.size()) return *error = target.errorString(), false;
  }
  if (!target.commit()) return *error = target.errorString(), false;
  return true;
}

}  // namespace

// The book's own path comes first, then the presenter's proposal, then a name with today's date.
// That last one may have no folder, which is why callers test whether the result is absolute.
QString WorkbookWindow::SuggestedFile(const Book& book) const {
  const QString path = BookPath(book);
  if (!path.isEmpty()) return path;
  const QString name = BookName(book);
  if (presenter_) {
    const QString suggested = presenter_->SuggestedFile(book.handle, name);
    if (!suggested.isEmpty()) return suggested;
  }
  return name + "_" + QDate::currentDate().toString(Qt::ISODate) + ".xlsx";
}

// Returns true when a file holds the book: nothing to write, copied, or saved by the application.
// Returns false when the name question is cancelled or writing fails. A failure is told to the
// user here, so callers just stop.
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
  // The application's reader keeps a file's values, not all of its look: a
  // copy of a file unchanged since it was read keeps both.
  if (IsSaved(book) && from.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) {
    QString error;
    if (!CopyWhole(from, path, &error)) {
      prompts_.Tell(this, QStringLiteral("Книга не сохранена.\n%1\n%2").arg(path, error), true);
      return false;
    }
    return true;
  }
  try {
    const automation::Value target = book.app->GetWorkbook(book.handle);
    // Thrown into the handler below, so a book closed in the meantime is reported like other
    // failures.
    if (target.IsEmpty()) throw automation::Error("The workbook has been closed");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard also runs when SaveAs throws, and before the handler's message opens, so the
    // message does not appear under a wait cursor.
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
  // A book without unsaved changes is still asked about when it has no absolute file name, as a
  // new book may not.
  if (!IsSaved(*book) || !QFileInfo(SuggestedFile(*book)).isAbsolute()) {
    // The program can only open what is on disk.
    if (prompts_.AskToSave(this, BookName(*book)) != SaveAnswer::Save || !SaveBook(*book, false)) return;
  }
  // Read after the save, because a new book has no path before it.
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
  // Finds the smallest rectangle around the selection, which may have gaps. Rows and columns are
  // those of the view's model, so the copy follows the order on screen.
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
      // Unselected cells inside the rectangle are copied empty to keep the columns aligned. With
      // B2 and D3 selected the text is B2 and two tabs on the first line, two tabs and D3 on the
      // second.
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

bool WorkbookWindow::OpenWorkbook(const QString& path) {
  std::string opened;
  try {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const automation::Value books = automation::Read(automation::Value(automation::ObjectPtr(OpenedFiles())), "WorkBooks");
    // The full name the application reports, rather than the path passed in, identifies the book
    // in the lookup below.
    opened = automation::Read(automation::ReadByText(books, "Open", path.toStdString()), "FullName").ToText();
  } catch (const std::exception& e) {
    prompts_.Tell(this, QStringLiteral("Книга %1 не открыта.\n%2").arg(path, QString::fromUtf8(e.what())), true);
    return false;
  }
  // Matches paths exactly and takes the first hit; an empty handle means no book has that path,
  // and the opening then fails without a message.
  const auto handle = opened_->Read([&](const spreadsheet::AppView& view) {
    for (size_t i = 0; i < view.BookCount(); ++i)
      if (view.GetBook(i).Path() == opened) return view.GetBookHandle(i);
    return BookHandle();
  });
  if (!handle) return false;
  // A book that already has a tab is just brought to the front.
  if (!FindBook(handle)) AddBook(opened_, handle);
  ShowTab(handle);
  return true;
}

// Opening a file makes it the active workbook of the application it is
// opened in: never the window's own, where a run may be freezing panes and
// selecting in its active workbook at that moment.
const std::shared_ptr<spreadsheet::Application>& WorkbookWindow::OpenedFiles() {
  // Created at the first opening and kept, so files opened later join the same application.
  if (!opened_) opened_ = spreadsheet::Application::Create();
  return opened_;
}

void WorkbookWindow::Open() {
  const Book* book = CurrentBook();
  const QString from = book ? SuggestedFile(*book) : QString();
  // A suggestion without a folder says nothing about where to look, so the dialog then starts in
  // the current directory.
  const QString folder = QFileInfo(from).isAbsolute() ? QFileInfo(from).absolutePath() : QDir::currentPath();
  const QString path = prompts_.OpenWorkbookFile(this, folder);
  if (!path.isEmpty()) OpenWorkbook(path);
}

bool WorkbookWindow::ExportPdf() {
  Book* book = CurrentBook();
  FrozenTableView* view = CurrentView();
  if (!book || !view) return false;
  const SheetModel* model = CurrentLens()->GetSheetModel();
  // completeBaseName drops just the last suffix: for a.b.xlsx and a sheet named S the suggestion
  // is a.b_S.pdf in the workbook's folder.
  const QFileInfo workbook(SuggestedFile(*book));
  const QString suggested =
      workbook.dir().filePath(workbook.completeBaseName() + "_" + model->SheetName() + QStringLiteral(".pdf"));
  QString path = prompts_.SavePdfFile(this, suggested);
  if (path.isEmpty()) return false;
  if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QLatin1String(".pdf");
  PdfSheet sheet;
  sheet.shown = view->model();
  // The titles a sheet keeps in view, or those its lens keeps on top.
  sheet.titleRows = view->FrozenRows();
  if (sheet.titleRows == 0) sheet.titleRows = CurrentLens()->TitleRows();
  sheet.frozenColumns = view->FrozenColumns();
  const int groupRow = CurrentLens()->GroupTitleRow();
  // The lens names the row as the sheet counts it, while the PDF is drawn from the rows in view,
  // so it is mapped. A row the lens hides maps to -1.
  if (groupRow >= 0) sheet.groupRow = CurrentLens()->mapFromSource(model->index(groupRow, 0)).row();
  sheet.caption = BookName(*book) + QStringLiteral(" — ") + model->SheetName();
  QString error;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool written = WriteSheetPdf(path, sheet, &error);
  // Restored before a failure is told, so the message box shows the normal cursor.
  QApplication::restoreOverrideCursor();
  if (!written) prompts_.Tell(this, QStringLiteral("PDF не записан.\n%1\n%2").arg(path, error), true);
  return written;
}

// Works in two passes: first it asks about each unsaved book, then it closes them all. A cancelled
// question or a failed save in the first pass returns before a book is closed, though books saved
// by then stay saved.
bool WorkbookWindow::ConfirmClose() {
  // By index: a book a run shows while a question is open is asked about too.
  for (size_t i = 0; i < tabs_.size(); ++i) {
    Book& book = *tabs_[i];
    if (IsSaved(book)) continue;
    // Brings the book to the front so that the user sees which one the question is about.
    books_->setCurrentWidget(book.sheets);
    const SaveAnswer answer = prompts_.AskToSave(this, BookName(book));
    if (i >= tabs_.size() || tabs_[i].get() != &book) return false;  // closed meanwhile: ask again
    if (answer == SaveAnswer::Cancel || (answer == SaveAnswer::Save && !SaveBook(book, false))) return false;
  }
  // Every question answered: now they all go.
  bool closed = true;
  for (const auto& book : tabs_) {
    try {
      const automation::Value object = book->app->GetWorkbook(book->handle);
      // An empty object means the book is gone from its application already; its tab is dropped
      // below.
      if (!object.IsEmpty()) automation::Call(object, "Close");
    } catch (const std::exception& e) {
      prompts_.Tell(this,
                    QStringLiteral("Книга %1 не закрыта.\n%2").arg(BookName(*book), QString::fromUtf8(e.what())),
                    true);
      closed = false;
    }
  }
  // Runs from the last tab down, so that dropping one does not shift those still to be visited.
  // Books that failed to close keep their tabs. The closed flag is read inside the application's
  // Read.
  for (size_t i = tabs_.size(); i-- > 0;)
    if (tabs_[i]->app->Read([&](const spreadsheet::AppView&) { return tabs_[i]->handle->closed; })) DropBook(i);
  Refresh();
  return closed;
}

void WorkbookWindow::closeEvent(QCloseEvent* event) {
  if (!ConfirmClose()) {
    // An ignored close event keeps the window open.
    event->ignore();
    return;
  }
  statusBar()->clearMessage();
  event->accept();
}

}  // namespace spreadsheet::view
