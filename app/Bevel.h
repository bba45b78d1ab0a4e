#pragma once
// A lowered separator line along the bottom (or top) edge of its box, as the
// settings dialog draws its grid rules.
#include <QWidget>

class Bevel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(Shape shape READ GetShape WRITE setShape)

 public:
  enum Shape { BottomLine, TopLine };
  Q_ENUM(Shape)

  explicit Bevel(QWidget* parent = nullptr) : QWidget(parent) {}
  Shape GetShape() const { return shape_; }
  // Named as a Designer form calls a property's setter.
  void setShape(Shape shape);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Shape shape_ = BottomLine;
};
