#include "app/Unit2.h"

#include <QLabel>
#include <QStyle>

#include "ui_Unit2.h"

TForm2::TForm2(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TForm2>()) {
  ui_->setupUi(this);
  FormCreate();
}

TForm2::~TForm2() = default;

void TForm2::FormCreate() {
  // A dialog frame: a title and a close box, no resizing.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(size());
  move(0, 0);
  // Labels size themselves to their text, one line high, as designed.
  for (QLabel* label : findChildren<QLabel*>()) label->resize(label->sizeHint().width(), label->height());
  ui_->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
}

void TForm2::BitBtn1Click() { close(); }

QCheckBox* TForm2::CheckBox(int number) const {
  return findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(number));
}

ColumnSelections TForm2::ColumnStates() const {
  ColumnSelections states{};
  for (int k = 0; k < kCounterColumns; ++k) states[k] = CheckBox(k + 2)->isChecked();
  return states;
}
