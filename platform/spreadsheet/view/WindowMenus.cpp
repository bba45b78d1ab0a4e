// The workbook window's menus and their keys, as a spreadsheet program has them.
#include <QAction>
#include <QMenuBar>

#include "platform/spreadsheet/view/WorkbookWindow.h"

namespace spreadsheet::view {

// Null-free only once MakeMenus has filled menus_, so the menus must be made before anything is
// added to them.
QMenu* WorkbookWindow::MenuOf(Menu which) const { return menus_[static_cast<int>(which)]; }

// The new action goes in front of the section's end action, so repeated calls keep their order: A,
// then B, reads A, B, end. With a null end, insertAction appends. The menu is the action's parent
// and deletes it; the caller connects the action.
QAction* WorkbookWindow::AddToMenu(Section section, const QString& text) {
  const MenuSection& place = sections_[static_cast<int>(section)];
  QMenu* menu = MenuOf(place.menu);
  auto* action = new QAction(text, menu);
  menu->insertAction(place.end, action);
  return action;
}

void WorkbookWindow::MakeMenus() {
  QMenu* file = menus_[static_cast<int>(Menu::File)] = menuBar()->addMenu(QStringLiteral("&Файл"));
  file->addAction(QStringLiteral("&Открыть..."), this, [this] { Open(); })->setShortcut(QKeySequence::Open);
  file->addAction(QStringLiteral("&Сохранить"), this, [this] { Save(); })->setShortcut(QKeySequence::Save);
  file->addAction(QStringLiteral("Сохранить &как..."), this, [this] { SaveAs(); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  file->addAction(QStringLiteral("&Экспорт в PDF..."), this, [this] { ExportPdf(); });
  QAction* program = file->addAction(QStringLiteral("&Открыть в программе электронных таблиц"), this,
                                     [this] { OpenInSpreadsheetProgram(); });
  // Tools added to this section land between the PDF export and this entry, which stays last
  // before the separator.
  sections_[static_cast<int>(Section::FileTools)] = {Menu::File, program};
  file->addSeparator();
  // Goes through QWidget::close, so the window's close event can still refuse.
  file->addAction(QStringLiteral("&Закрыть"), this, [this] { close(); })->setShortcut(QKeySequence::Close);

  QMenu* edit = menus_[static_cast<int>(Menu::Edit)] = menuBar()->addMenu(QStringLiteral("&Правка"));
  edit->addAction(QStringLiteral("&Копировать"), this, [this] { CopySelection(); })->setShortcut(QKeySequence::Copy);
  edit->addSeparator();
  edit->addAction(QStringLiteral("&Найти..."), this, [this] { OpenFind(); })->setShortcut(QKeySequence::Find);
  edit->addAction(QStringLiteral("Найти &далее"), this, [this] { FindNext(); })->setShortcut(QKeySequence::FindNext);
  edit->addAction(QStringLiteral("Найти &ранее"), this, [this] { FindPrevious(); })
      ->setShortcut(QKeySequence::FindPrevious);

  menus_[static_cast<int>(Menu::View)] = menuBar()->addMenu(QStringLiteral("&Вид"));
  // Nothing follows this section, so its null end makes AddToMenu append to the menu.
  sections_[static_cast<int>(Section::ViewTools)] = {Menu::View, nullptr};

  // As in a spreadsheet program: Ctrl+PgDn/PgUp between sheets, Ctrl+Tab between books.
  QMenu* windows = menus_[static_cast<int>(Menu::Window)] = menuBar()->addMenu(QStringLiteral("&Окно"));
  // StepSheet turns the sheets of the current book, while the book entries below turn books_
  // itself; both wrap round at the ends.
  windows->addAction(QStringLiteral("Следующий лист"), this, [this] { StepSheet(1); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
  windows->addAction(QStringLiteral("Предыдущий лист"), this, [this] { StepSheet(-1); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
  windows->addAction(QStringLiteral("Следующая книга"), this, [this] { StepTab(books_, 1); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
  // Qt usually reports Tab with Shift held as Key_Backtab, but some platforms deliver Key_Tab with
  // the modifier, so both forms are bound.
  windows->addAction(QStringLiteral("Предыдущая книга"), this, [this] { StepTab(books_, -1); })
      ->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
}

}  // namespace spreadsheet::view
