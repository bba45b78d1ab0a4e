#include "platform/spreadsheet/view/SheetModel.h"

#include <QColor>

#include "platform/spreadsheet/Palette.h"
#include "platform/text/A1.h"

namespace spreadsheet::view {

namespace {

// The column the workbook does not have looks it.
const QColor kSumBackground(0xF0, 0xF0, 0xF0);

}  // namespace

QString CellText(const spreadsheet::CellValue& value) {
  switch (value.index()) {
    case 1: return QString::number(std::get<double>(value), 'g', 15);
    case 2: return QString::fromStdString(std::get<std::string>(value));
    case 3: return std::get<bool>(value) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default: return {};
  }
}

SheetModel::SheetModel(std::shared_ptr<const spreadsheet::Workbook> book, size_t sheet, QObject* parent)
    : QAbstractTableModel(parent), book_(std::move(book)), sheet_(sheet) {
  rows_ = std::max(this->sheet().lastRow(), 1);
  columns_ = std::max(this->sheet().lastColumn(), 1);
  bold_.setBold(true);
  table_ = FindLinkTable(this->sheet());
  if (table_ && !table_->list && table_->counterColumns > 0) {
    // Right of every stored cell, so that it never covers one.
    sumColumn_ = columns_++;
    sums_ = CounterSums(this->sheet(), *table_);
  }
}

int SheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int SheetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QString SheetModel::sheetName() const { return QString::fromStdString(sheet().name()); }

bool SheetModel::restoreLook(Alarm alarm) {
  if (!table_ || table_->list || sheet().frozenAt()) return false;
  for (const auto& [row, cells] : sheet().rows())
    for (const auto& [column, cell] : cells)
      if (cell.style.bold || cell.style.colorIndex != 0) return false;
  restored_ = alarm;
  return true;
}

std::optional<double> SheetModel::sum(int row) const {
  if (sumColumn_ < 0 || row < table_->firstLinkRow() || row >= static_cast<int>(sums_.size())) return std::nullopt;
  if (!sheet().rows().count(row + 1)) return std::nullopt;
  return sums_[static_cast<size_t>(row)];
}

QString SheetModel::text(int row, int column) const {
  if (column == sumColumn_) {
    if (row == table_->titleRow) return kSumTitle;
    const std::optional<double> value = sum(row);
    return value ? QString::number(*value, 'g', 15) : QString();
  }
  const auto cell = sheet().content(row + 1, column + 1);
  return cell ? CellText(cell->value()) : QString();
}

QVariant SheetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (index.column() == sumColumn_) {
    switch (role) {
      case Qt::DisplayRole: return text(index.row(), index.column());
      case Qt::BackgroundRole: return kSumBackground;
      case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (index.row() == table_->titleRow ? Qt::AlignLeft : Qt::AlignRight));
      default: return {};
    }
  }
  if (role != Qt::DisplayRole && role != Qt::FontRole && role != Qt::ForegroundRole &&
      role != Qt::TextAlignmentRole)
    return {};
  const auto cell = sheet().content(index.row() + 1, index.column() + 1);
  if (!cell) return {};
  spreadsheet::CellStyle style = cell->style;
  if (restored_ && index.row() >= table_->firstLinkRow()) {
    if (cell->kind == spreadsheet::CellKind::Text &&
        WrittenHighlighted(std::string(cell->text), index.column(), *table_, *restored_))
      style.bold = true, style.colorIndex = 3;
  }
  switch (role) {
    case Qt::DisplayRole: return CellText(cell->value());
    case Qt::FontRole: return style.bold ? QVariant(bold_) : QVariant();
    case Qt::ForegroundRole: {
      const auto rgb = spreadsheet::paletteRgb(style.colorIndex);
      return rgb ? QVariant(QColor(QRgb(*rgb))) : QVariant();
    }
    default: {
      // Numbers to the right, texts (and "@"-formatted cells) to the left.
      const bool number = cell->kind == spreadsheet::CellKind::Number;
      return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
  }
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Vertical) return section + 1;
  if (section == sumColumn_) return kSumTitle;
  QString letters = QString::fromStdString(text::formatA1(1, section + 1));
  letters.chop(1);  // the row number
  return letters;
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

}  // namespace spreadsheet::view
