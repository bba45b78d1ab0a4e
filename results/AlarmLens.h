#pragma once
// A lens over a sheet of links that can keep to the links that call for a
// look: what that means is the sheet's (a counter not 0, a rise). The
// window's alarm-only view switches it on and off for each book. "err" sorts
// last, and an alarm looks as its writer made it: red bold.
#include <QColor>
#include <QFont>

#include "model/TableLayout.h"
#include "platform/spreadsheet/model/Palette.h"
#include "platform/spreadsheet/view/SheetLens.h"
#include "platform/spreadsheet/view/SortKey.h"

namespace results {

class AlarmLens : public spreadsheet::view::SheetLens {
  Q_OBJECT

 public:
  using SheetLens::SheetLens;

  void SetOnlyAlarms(bool only) {
    if (only == only_) return;
    only_ = only;
    invalidateRowsFilter();
  }
  bool OnlyAlarms() const { return only_; }
  QString FindHint() const override { return QStringLiteral("направление или LTG"); }

 protected:
  spreadsheet::view::SortKey GetSortKey(int row, int column) const override {
    spreadsheet::view::SortKey key = SheetLens::GetSortKey(row, column);
    if (key.group == spreadsheet::view::SortKey::Text &&
        key.text == QLatin1String(layout::kFailed.data(), layout::kFailed.size()))
      key.group = spreadsheet::view::SortKey::Last;
    return key;
  }

  // What a highlighted cell shows for `role` (the font or the colour).
  static QVariant AlarmLook(int role) {
    if (role == Qt::ForegroundRole) return QColor(QRgb(spreadsheet::PaletteRgb(3).value_or(0xFF0000)));
    QFont bold;
    bold.setBold(true);
    return bold;
  }

 private:
  bool only_ = false;
};

}  // namespace results
