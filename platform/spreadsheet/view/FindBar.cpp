#include "platform/spreadsheet/view/FindBar.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace spreadsheet::view {

QString FoldForFind(const QString& text) {
  QString folded = text.toCaseFolded();
  folded.replace(QChar(0x0451), QChar(0x0435));  // ё -> е
  return folded;
}

FindBar::FindBar(QWidget* parent) : QToolBar(parent) {
  setObjectName(QStringLiteral("find"));
  setMovable(false);
  setFloatable(false);
  addWidget(new QLabel(QStringLiteral("Найти: "), this));
  edit_ = new QLineEdit(this);
  edit_->setClearButtonEnabled(true);
  edit_->setMaximumWidth(320);
  edit_->installEventFilter(this);
  addWidget(edit_);
  addAction(QStringLiteral("Далее"), this, &FindBar::next)->setToolTip(QStringLiteral("Следующий (Enter)"));
  addAction(QStringLiteral("Назад"), this, &FindBar::previous)->setToolTip(QStringLiteral("Предыдущий (Shift+Enter)"));
  addAction(QStringLiteral("Закрыть"), this, [this] {
    hide();
    emit closed();
  })->setToolTip(QStringLiteral("Esc"));
  connect(edit_, &QLineEdit::textEdited, this, &FindBar::textEdited);
  hide();
}

QString FindBar::text() const { return edit_->text(); }

void FindBar::setText(const QString& text) {
  edit_->setText(text);
  emit textEdited(text);
}

void FindBar::setHint(const QString& hint) { edit_->setPlaceholderText(hint); }

void FindBar::open() {
  show();
  edit_->setFocus(Qt::ShortcutFocusReason);
  edit_->selectAll();
}

void FindBar::keepTyping() { edit_->setFocus(Qt::OtherFocusReason); }

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_ || event->type() != QEvent::KeyPress) return QToolBar::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (key->modifiers() & Qt::ShiftModifier) emit previous();
      else emit next();
      return true;
    case Qt::Key_Escape:
      hide();
      emit closed();
      return true;
    default: return QToolBar::eventFilter(watched, event);
  }
}

}  // namespace spreadsheet::view
