#pragma once
// The connection as the writers of output/ see it: its WriteCell and its
// port's message pump.
#include "excel/Excel_Class.h"
#include "output/TableSink.h"

class ExcelTableSink : public TableSink {
 public:
  explicit ExcelTableSink(Excel_Class& excel) : excel_(excel) {}

  void WriteCell(int row, int column, int highlight, int sheet, const std::string& text) override {
    excel_.WriteCell(row, column, highlight, sheet, text);
  }
  void ProcessMessages() override { excel_.Port().ProcessMessages(); }

 private:
  Excel_Class& excel_;
};
