/*
 * Builds the settings dialog from its form, finds its numbered check boxes once, and reads the
 * column choices straight from them when asked.
 */
#include "app/Unit2.h"

#include <QStyle>

#include "app/DesignedFont.h"
#include "ui_Unit2.h"

TForm2::TForm2(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TForm2>()) {
  setFont(DesignedFont());
  ui_->setupUi(this);
  // Runs after setupUi, which creates the boxes. Names count from 1 and the array from 0, so
  // CheckBox1 lands in boxes_[0].
  for (int number = 1; number <= int(boxes_.size()); ++number)
    boxes_[number - 1] = findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(number));
  FormCreate();
}

TForm2::~TForm2() = default;

void TForm2::FormCreate() {
  // A dialog frame: a title and a close box, no resizing.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(size());
  move(0, 0);
  ui_->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
}

void TForm2::BitBtn1Click() { close(); }

ColumnSelections TForm2::ColumnStates() const {
  ColumnSelections states{};
  // CheckBox1 is no column, hence the shift: states[0] comes from boxes_[1], which is CheckBox2.
  for (int k = 0; k < kCounterColumns; ++k) states[k] = boxes_[k + 1]->isChecked();
  return states;
}
