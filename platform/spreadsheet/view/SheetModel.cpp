/*
 * Serves one sheet of a shared, constant workbook to Qt's views, with added columns to the right
 * of the stored ones. The number of stored columns is fixed in the constructor and is the border
 * between the two: below it a request goes to the sheet's cells, from it on to AddedData. Both
 * kinds of column write their numbers through NumberText, so they look alike.
 */
#include "platform/spreadsheet/view/SheetModel.h"

#include <QColor>

#include "platform/spreadsheet/model/Palette.h"
#include "platform/text/A1.h"

namespace spreadsheet::view {

namespace {

// A column the workbook does not have looks it.
const QColor kAddedBackground(0xF0, 0xF0, 0xF0);

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3, and 3.0 as 3. From 1e15
// on the text takes the exponent form.
QString NumberText(double value) { return QString::number(value, 'g', 15); }

}  // namespace

QString CellText(const spreadsheet::CellValue& value) {
  // The cases are positions of the types in CellValue, so reordering that variant means changing
  // them here as well.
  switch (value.index()) {
    case 1: return NumberText(std::get<double>(value));
    case 2: return QString::fromStdString(std::get<std::string>(value));
    case 3: return std::get<bool>(value) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default: return {};
  }
}

SheetModel::SheetModel(std::shared_ptr<const spreadsheet::Workbook> book, size_t sheet, QObject* parent)
    : QAbstractTableModel(parent), book_(std::move(book)), sheet_(sheet) {
  // At least one row and one column, so that an empty sheet still shows a cell.
  rows_ = std::max(this->GetSheet().LastRow(), 1);
  storedColumns_ = std::max(this->GetSheet().LastColumn(), 1);
  bold_.setBold(true);
}

int SheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int SheetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : storedColumns_ + static_cast<int>(added_.size());
}

QString SheetModel::SheetName() const { return QString::fromStdString(GetSheet().Name()); }

int SheetModel::AddColumn(AddedColumn column) {
  const int index = columnCount();
  // The index is taken before the push, because columnCount counts added_. Views learn of the
  // column through the begin and end calls, which must enclose the change.
  beginInsertColumns({}, index, index);
  added_.push_back(std::move(column));
  endInsertColumns();
  return index;
}

// Gives the same string as data does for DisplayRole, so whoever sorts by it ranks what the user
// sees.
QString SheetModel::Text(int row, int column) const {
  if (column >= storedColumns_) return AddedData(row, column, Qt::DisplayRole).toString();
  const auto cell = GetSheet().Content(row + 1, column + 1);
  return cell ? CellText(cell->GetValue()) : QString();
}

QVariant SheetModel::AddedData(int row, int column, int role) const {
  const AddedColumn& added = added_.at(static_cast<size_t>(column - storedColumns_));
  const bool title = row == added.titleRow;
  switch (role) {
    case Qt::DisplayRole: {
      if (title) return added.title;
      // The values may be fewer than the rows: a row past their end shows empty, just like one
      // that holds nullopt.
      const auto value = static_cast<size_t>(row) < added.values.size() ? added.values[static_cast<size_t>(row)]
                                                                         : std::nullopt;
      return value ? NumberText(*value) : QString();
    }
    case Qt::BackgroundRole: return kAddedBackground;
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignVCenter | (title ? Qt::AlignLeft : Qt::AlignRight));
    default: return {};
  }
}

QVariant SheetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (index.column() >= storedColumns_) return AddedData(index.row(), index.column(), role);
  // Other roles are answered before the cell is looked up. A new role needs adding here as well as
  // in the switch below, where it would otherwise count as alignment.
  if (role != Qt::DisplayRole && role != Qt::FontRole && role != Qt::ForegroundRole &&
      role != Qt::TextAlignmentRole && role != Qt::ToolTipRole)
    return {};
  const auto cell = GetSheet().Content(index.row() + 1, index.column() + 1);
  if (!cell) return {};
  switch (role) {
    case Qt::DisplayRole: return CellText(cell->GetValue());
    case Qt::ToolTipRole: {
      // The column may be too narrow for it.
      const QString text = CellText(cell->GetValue());
      // A text of 40 characters gets no tooltip, one of 41 does.
      return text.size() > kWidestCellChars ? QVariant(text) : QVariant();
    }
    case Qt::FontRole: return cell->style.bold ? QVariant(bold_) : QVariant();
    case Qt::ForegroundRole: {
      const auto rgb = spreadsheet::PaletteRgb(cell->style.colorIndex);
      return rgb ? QVariant(QColor(QRgb(*rgb))) : QVariant();
    }
    // Only TextAlignmentRole gets this far, since the test above let no other role through.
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
  if (section >= storedColumns_) return added_.at(static_cast<size_t>(section - storedColumns_)).title;
  QString letters = QString::fromStdString(text::FormatA1(1, section + 1));
  // Row 1 was asked for, so the number is one character: column 28 comes as "AB1" and leaves "AB".
  letters.chop(1);  // the row number
  return letters;
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const {
  // Without the editable flag the views open no editor on a cell.
  return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

}  // namespace spreadsheet::view
