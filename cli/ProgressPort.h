#pragma once
// The command line's user port for a task that writes a table: boxes and
// notes go to standard error past the progress line, and the message pump,
// called once per cell, drives it.
#include <string>

#include "cli/CliPort.h"
#include "cli/Progress.h"

class ProgressPort : public CliPort {
 public:
  ProgressPort(ColumnSelections columns, Progress& progress) : CliPort(std::nullopt, columns), progress_(progress) {}
  void ShowMessage(const std::string& text, const std::string& title, BoxIcon icon) override {
    progress_.Clear();
    CliPort::ShowMessage(text, title, icon);
  }
  void Note(const std::string& detail) override {
    progress_.Clear();
    CliPort::Note(detail);
  }
  void ProcessMessages() override { progress_.Tick(); }

 private:
  Progress& progress_;
};
