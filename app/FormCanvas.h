#pragma once
// The main window's client area, which also carries texts drawn straight
// onto it (the start and end notices of a conversion), not controls.
#include <QPoint>
#include <QString>
#include <QWidget>

class FormCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit FormCanvas(QWidget* parent = nullptr) : QWidget(parent) {}

  // Draws text with its top left corner at (x, y), over what was drawn there.
  void TextOut(int x, int y, const QString& text);
  // Wipes the drawn text, as a repaint of that part of the window would.
  void ClearText() { TextOut(0, 0, QString()); }
  const QString& DrawnText() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPoint at_;
  QString text_;
};
