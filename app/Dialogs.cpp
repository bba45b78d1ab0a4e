/*
 * Puts the program's questions to the user through Qt's modal boxes and file dialogs, each call
 * returning once the user has answered. FileDialog picks the open or save call by its kind and
 * hands the kept name back as the next starting point.
 */
#include "app/Dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

#include "app/EmptyTitle.h"

void QtDialogs::Message(QWidget* parent, const QString& text, const QString& title, BoxIcon icon) {
  QMessageBox box(icon == BoxIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, title, text,
                  QMessageBox::Ok, parent);
  // Done before exec(), as KeepTitleEmpty makes the native window itself and does not need the box
  // shown.
  if (title.isEmpty()) KeepTitleEmpty(box);
  box.exec();
}

void QtDialogs::Error(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, BoxTitle(), text, QMessageBox::Ok, parent);
  box.exec();
}

QString QtDialogs::OpenFile(QWidget* parent, const QString& start) {
  return QFileDialog::getOpenFileName(parent, QString(), start);
}

QString QtDialogs::SaveFile(QWidget* parent, const QString& start) {
  return QFileDialog::getSaveFileName(parent, QString(), start);
}

void QtDialogs::ShowModal(QDialog* form) { form->exec(); }

bool FileDialog::Execute(QWidget* parent) {
  const QString chosen = kind_ == Kind::Open ? dialogs_.OpenFile(parent, fileName_)
                                             : dialogs_.SaveFile(parent, fileName_);
  if (chosen.isEmpty()) return false;
  fileName_ = chosen;
  return true;
}
