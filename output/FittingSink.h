#pragma once
// A TableSink that passes every cell on and keeps, sheet by sheet, how wide
// the columns must be for what was written, so that the book's columns can
// be fitted once the table is whole.
#include <map>
#include <string>

#include "output/ColumnFit.h"
#include "output/TableSink.h"

class FittingSink : public TableSink {
 public:
  explicit FittingSink(TableSink& to) : to_(to) {}

  void WriteCell(int row, int column, int highlight, int sheet, const std::string& text) override {
    to_.WriteCell(row, column, highlight, sheet, text);
    fits_[sheet].Take(row, column, text);
  }
  void ProcessMessages() override { to_.ProcessMessages(); }

  // Fits the columns of the sheet numbered `sheet` (from 1) of `book` and
  // puts its AutoFilter on `titleRow`.
  void Apply(const automation::Value& book, int sheet, int titleRow) const;

 private:
  TableSink& to_;
  std::map<int, ColumnFit> fits_;
};
