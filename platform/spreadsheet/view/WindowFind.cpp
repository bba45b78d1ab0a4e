// Find in the workbook window: the text in the cells its lenses search,
// round the book, as it is typed.
#include <QLabel>
#include <QSignalBlocker>

#include "platform/spreadsheet/view/FindBar.h"
#include "platform/spreadsheet/view/WindowBook.h"

namespace spreadsheet::view {

void WorkbookWindow::OpenFind() {
  findBar_->Open();
  if (!findBar_->Text().isEmpty()) Find(findBar_->Text());
}

void WorkbookWindow::Find(const QString& text) {
  if (findBar_->Text() != text) {
    findBar_->SetText(text);  // comes back here through textEdited
    return;
  }
  if (text.isEmpty()) {
    findStatus_->clear();
    KeepFind();
    return;
  }
  GoToMatch(0);
}

void WorkbookWindow::FindNext() {
  if (findBar_->Text().isEmpty()) OpenFind();
  else GoToMatch(1);
}

void WorkbookWindow::FindPrevious() {
  if (findBar_->Text().isEmpty()) OpenFind();
  else GoToMatch(-1);
}

// The cells of every sheet of the book that its lens searches and that hold
// the text, below the titles, in the order the views show them; one match
// a row.
std::vector<WorkbookWindow::Match> WorkbookWindow::Matches(const Book& book, const QString& text) const {
  const QString wanted = FoldForFind(text);
  std::vector<Match> matches;
  for (size_t s = 0; s < book.pages.size(); ++s) {
    const Page& page = book.pages[s];
    std::vector<int> columns;
    for (int column = 0; column < page.model->columnCount(); ++column)
      if (page.lens->Searched(column)) columns.push_back(column);
    for (int row = 0; row < page.lens->rowCount(); ++row) {
      const int source = page.lens->mapToSource(page.lens->index(row, 0)).row();
      if (source < page.lens->TitleRows()) continue;
      for (const int column : columns)
        if (FoldForFind(page.model->Text(source, column)).contains(wanted)) {
          matches.push_back({static_cast<int>(s), row, page.lens->mapFromSource(page.model->index(source, column)).column()});
          break;
        }
    }
  }
  return matches;
}

void WorkbookWindow::GoToMatch(int step) {
  Book* book = CurrentBook();
  if (!book) return;
  const std::vector<Match> matches = Matches(*book, findBar_->Text());
  if (matches.empty()) {
    findStatus_->setText(QStringLiteral("0 из 0"));
    KeepFind();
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
  const QModelIndex cell = page.lens->index(match.row, match.column);
  page.view->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
  page.view->scrollTo(cell);
  findStatus_->setText(QStringLiteral("%1 из %2").arg(index + 1).arg(count));
  KeepFind();
  if (typing) findBar_->KeepTyping();
}

void WorkbookWindow::KeepFind() {
  if (Book* book = CurrentBook()) {
    book->findText = findBar_->Text();
    book->findStatus = findStatus_->text();
  }
}

void WorkbookWindow::ShowFindOfCurrentBook() {
  const Book* book = CurrentBook();
  // Put back quietly: setting the text would search again from wherever the cursor is.
  const QSignalBlocker quiet(findBar_);
  findBar_->SetText(book ? book->findText : QString());
  findStatus_->setText(book ? book->findStatus : QString());
}

QString WorkbookWindow::FindStatus() const { return findStatus_->text(); }

}  // namespace spreadsheet::view
