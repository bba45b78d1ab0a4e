#pragma once
// The bar that Ctrl+F opens under the table: the text to find, Enter for the
// next match, Shift+Enter for the previous one, Escape to close it. It only
// asks; the window finds.
#include <QToolBar>

class QLineEdit;

namespace spreadsheet::view {

class FindBar : public QToolBar {
  Q_OBJECT

 public:
  explicit FindBar(QWidget* parent = nullptr);

  QString Text() const;
  void SetText(const QString& text);
  // The grey text in the empty field: what the sheet in view lets one find.
  void SetHint(const QString& hint);
  // Shows the bar with its text selected, ready for a new one.
  void Open();
  // Gives the text the focus back, as it was, for the next key.
  void KeepTyping();

 signals:
  void TextEdited(const QString& text);
  void Next();
  void Previous();
  void Closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* edit_;
};

// A text as find compares it: case folded, "ё" read as "е".
QString FoldForFind(const QString& text);

}  // namespace spreadsheet::view
