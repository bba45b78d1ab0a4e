#pragma once
// The user port of the command line: boxes go to standard error, the
// command file's destination and the column selections come from arguments.
#include <optional>
#include <string>

#include "excel/UserPort.h"

class CliPort : public UserPort {
 public:
  // command names the subcommand in warnings ("commands").
  CliPort(std::optional<std::string> commandFile, ColumnSelections columns, std::string command = "")
      : commandFile_(std::move(commandFile)), columns_(columns), command_(std::move(command)) {}

  void ShowMessage(const std::string& text, const std::string& title, BoxIcon icon) override;
  std::optional<std::string> ChooseCommandFile() override { return commandFile_; }
  ColumnSelections ReadColumnSelections() override { return columns_; }
  void ProcessMessages() override {}
  void Note(const std::string& detail) override;
  // "pcmac COMMAND: предупреждение: notice" on standard error.
  void Warn(const std::string& notice) override;

 private:
  std::optional<std::string> commandFile_;
  ColumnSelections columns_;
  std::string command_;
};
