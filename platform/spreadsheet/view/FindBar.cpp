/*
 * Turns typing, Enter, Shift+Enter and Escape in a line edit into signals, and folds text for
 * comparison. The buttons emit the same signals as the keys, which an event filter takes before
 * the field sees them. The bar starts hidden, and closing hides it before Closed goes out.
 */
#include "platform/spreadsheet/view/FindBar.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace spreadsheet::view {

QString FoldForFind(const QString& text) {
  QString folded = text.toCaseFolded();
  // Folding has already made Ё into ё, so one replacement serves both cases: "Ёлка" becomes
  // "ёлка", then "елка".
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
  addAction(QStringLiteral("Далее"), this, &FindBar::Next)->setToolTip(QStringLiteral("Следующий (Enter)"));
  addAction(QStringLiteral("Назад"), this, &FindBar::Previous)->setToolTip(QStringLiteral("Предыдущий (Shift+Enter)"));
  addAction(QStringLiteral("Закрыть"), this, [this] {
    hide();
    emit Closed();
  })->setToolTip(QStringLiteral("Esc"));
  connect(edit_, &QLineEdit::textEdited, this, &FindBar::TextEdited);
  hide();
}

QString FindBar::Text() const { return edit_->text(); }

void FindBar::SetText(const QString& text) {
  edit_->setText(text);
  // QLineEdit sends textEdited only for the user's own edits, not for setText, so listeners are
  // told here, even when the text is the same.
  emit TextEdited(text);
}

void FindBar::SetHint(const QString& hint) { edit_->setPlaceholderText(hint); }

void FindBar::Open() {
  show();
  edit_->setFocus(Qt::ShortcutFocusReason);
  edit_->selectAll();
}

// Unlike the shortcut reason in Open, this one doesn't make the line edit select its text, so
// typing goes on at the cursor.
void FindBar::KeepTyping() { edit_->setFocus(Qt::OtherFocusReason); }

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_ || event->type() != QEvent::KeyPress) return QToolBar::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (key->modifiers() & Qt::ShiftModifier) emit Previous();
      else emit Next();
      return true;
    case Qt::Key_Escape:
      hide();
      emit Closed();
      return true;
    default: return QToolBar::eventFilter(watched, event);
  }
}

}  // namespace spreadsheet::view
