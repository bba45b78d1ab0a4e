#pragma once
// A run's own workbooks, closed when the run ends unless it kept them: a
// cancel, a failure or a stop before the result leaves no workbook behind.
#include "excel/Excel_Class.h"

class OwnWorkbooks {
 public:
  explicit OwnWorkbooks(Excel_Class& excel) : excel_(excel) {}
  ~OwnWorkbooks() {
    if (!kept_) excel_.CloseOwnWorkbooks();
  }
  OwnWorkbooks(const OwnWorkbooks&) = delete;
  OwnWorkbooks& operator=(const OwnWorkbooks&) = delete;

  // The result is written: its workbook stays open.
  void Keep() { kept_ = true; }

 private:
  Excel_Class& excel_;
  bool kept_ = false;
};
