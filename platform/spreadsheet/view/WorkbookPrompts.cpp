/*
 * Answers the window's questions with modal Qt dialogs: each call blocks in its own event loop
 * until the user is done, then returns the answer as a plain value. Opening a file on the desktop
 * is passed on to OpenWithDesktopProgram.
 */
#include "platform/spreadsheet/view/WorkbookPrompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "platform/spreadsheet/view/DesktopProgram.h"

namespace spreadsheet::view {

// Two semicolons part the filters, and the first one is preselected.
QString WorkbookFileFilter() { return QStringLiteral("Книги (*.xlsx *.xlsm *.xls *.ods);;Все файлы (*)"); }

QString QtWorkbookPrompts::SaveWorkbookFile(QWidget* parent, const QString& suggested) {
  // The dialog itself asks before an existing file is chosen, and a cancel comes back as a null
  // string.
  return QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить как"), suggested,
                                      QStringLiteral("Книга Excel (*.xlsx)"));
}

QString QtWorkbookPrompts::OpenWorkbookFile(QWidget* parent, const QString& folder) {
  return QFileDialog::getOpenFileName(parent, QStringLiteral("Открыть книгу"), folder, WorkbookFileFilter());
}

QString QtWorkbookPrompts::SavePdfFile(QWidget* parent, const QString& suggested) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("Экспорт в PDF"), suggested,
                                      QStringLiteral("PDF (*.pdf)"));
}

SaveAnswer QtWorkbookPrompts::AskToSave(QWidget* parent, const QString& bookName) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("pcmac"),
                  QStringLiteral("Сохранить изменения в книге %1?").arg(bookName), QMessageBox::NoButton,
                  parent);
  QPushButton* save = box.addButton(QStringLiteral("Сохранить"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QStringLiteral("Не сохранять"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  // Esc and the window's close button count as this button.
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return SaveAnswer::Save;
  if (box.clickedButton() == discard) return SaveAnswer::DontSave;
  // Whatever is neither of the two explicit choices ends here, so a dismissed box never saves or
  // discards.
  return SaveAnswer::Cancel;
}

void QtWorkbookPrompts::Tell(QWidget* parent, const QString& text, bool failure) {
  // The kind changes just the icon; title and button stay the same.
  QMessageBox box(failure ? QMessageBox::Critical : QMessageBox::Information,
                  BoxTitle(), text,
                  QMessageBox::Ok, parent);
  box.exec();
}

bool QtWorkbookPrompts::OpenWithDesktop(const QString& path) {
  return OpenWithDesktopProgram(path);
}

}  // namespace spreadsheet::view
