#pragma once
// What the command line does between the steps of a task that fills the
// statistics workbook from two given files: it counts the progress from the
// printout's records and saves the workbook as soon as it is complete.
#include <string>

#include "cli/Progress.h"
#include "excel/ConversionTask.h"
#include "excel/Excel_Class.h"
#include "platform/automation/CallForms.h"

class SaveTableSteps : public GivenFiles {
 public:
  // label names the run on the progress line; out is where the workbook goes.
  SaveTableSteps(std::string printout, std::string journal, std::string out, const ColumnSelections& columns,
                 std::string label, Progress& progress)
      : GivenFiles(std::move(printout), std::move(journal)),
        out_(std::move(out)),
        columns_(columns),
        label_(std::move(label)),
        progress_(progress) {}

  void PrintoutRead(const Excel_Class& excel) override {
    int selected = 0;
    for (bool on : columns_) selected += on;
    // About one pump per cell, and two more per record.
    progress_.Begin(label_, static_cast<long>(excel.Points->Count()) * (selected + 4));
  }

  // Saved before anything else is written, so that a later failure does not lose it.
  void TableWritten(const Excel_Class& excel) override {
    progress_.Clear();
    automation::CallWithText(excel.Book, "SaveAs", out_);
  }

 private:
  std::string out_;
  ColumnSelections columns_;
  std::string label_;
  Progress& progress_;
};
