#pragma once
// The user port of the command line: boxes go to standard error, the
// command file's destination and the column selections come from arguments.
#include <optional>
#include <string>

#include "excel/UserPort.h"

class CliPort : public UserPort {
 public:
  CliPort(std::optional<std::string> commandFile, ColumnSelections columns)
      : commandFile_(std::move(commandFile)), columns_(columns) {}

  void ShowMessage(const std::string& text, const std::string& title, BoxIcon icon) override;
  std::optional<std::string> ChooseCommandFile() override { return commandFile_; }
  ColumnSelections ReadColumnSelections() override { return columns_; }
  void ProcessMessages() override {}
  void Note(const std::string& detail) override;

 private:
  std::optional<std::string> commandFile_;
  ColumnSelections columns_;
};
