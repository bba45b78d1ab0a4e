#pragma once
// One sheet of the embedded application as a read-only table: texts and
// numbers, bold, palette font colours; column letters and row numbers as
// headers. A view over the model, not a copy: every request reads the sheet
// under the application's lock.
#include <QAbstractTableModel>
#include <QFont>
#include <memory>
#include <optional>

#include "platform/spreadsheet/Application.h"

namespace spreadsheet::view {

class SheetModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  SheetModel(std::shared_ptr<spreadsheet::Application> app,
             std::shared_ptr<const spreadsheet::OpenBook> book, size_t sheet, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The cell's text as shown ("" for an empty cell); row and column from 0.
  QString text(int row, int column) const;
  // Runs fn(const spreadsheet::Sheet&) under the application's lock.
  template <class Fn>
  decltype(auto) readSheet(Fn&& fn) const {
    return app_->read([&](const spreadsheet::AppView&) -> decltype(auto) {
      return std::forward<Fn>(fn)(*book_->model.sheets().at(sheet_));
    });
  }
  QString sheetName() const;

 private:
  std::shared_ptr<spreadsheet::Application> app_;
  std::shared_ptr<const spreadsheet::OpenBook> book_;
  size_t sheet_;
  int rows_ = 0;
  int columns_ = 0;
  QFont bold_;
};

// The text a cell shows: a text as it is, a whole number without ".0".
QString CellText(const spreadsheet::CellValue& value);

}  // namespace spreadsheet::view
