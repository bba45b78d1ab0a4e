#pragma once
// The table settings dialog: which counter columns the statistics table has,
// and whether the dialog opens by itself when a conversion starts. The check
// boxes are the settings; nothing is kept between program runs.
#include <QCheckBox>
#include <QDialog>
#include <array>
#include <memory>

#include "excel/UserPort.h"

namespace Ui {
class TForm2;
}

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);
  ~TForm2() override;

  // CheckBox1 .. CheckBox44.
  QCheckBox* CheckBox(int number) const { return boxes_.at(number - 1); }
  // The states of CheckBox2 .. CheckBox44, read on the main thread.
  ColumnSelections ColumnStates() const;

 private slots:
  void BitBtn1Click();

 private:
  void FormCreate();

  std::unique_ptr<Ui::TForm2> ui_;
  std::array<QCheckBox*, 44> boxes_{};  // taken from the form once
};
