#pragma once
// The user port of the command line: boxes go to standard error, the
// command file's destination and the column selections come from arguments.
#include <optional>
#include <string>

#include "cli/FileRoles.h"
#include "excel/UserPort.h"

class CliPort : public UserPort {
 public:
  // command names the subcommand in warnings ("commands"); files, when
  // given, name a book that cannot be read by its role. It must outlive the port.
  CliPort(std::optional<std::string> commandFile, ColumnSelections columns, std::string command = "",
          const SubcommandFiles* files = nullptr)
      : commandFile_(std::move(commandFile)), columns_(columns), command_(std::move(command)), files_(files) {}

  void ShowMessage(const std::string& text, const std::string& title, BoxIcon icon) override;
  std::optional<std::string> ChooseCommandFile() override { return commandFile_; }
  ColumnSelections ReadColumnSelections() override { return columns_; }
  void ProcessMessages() override {}
  void Note(const std::string& detail) override;
  // "pcmac COMMAND: предупреждение: notice" on standard error.
  void Warn(const std::string& notice) override;
  // One line naming the command, the file's role and path, a Russian cause
  // and what to do; the engine's words follow in parentheses.
  void WorkbookNotOpened(const std::string& path, const std::string& reason) override;
  void JournalCellRefused(const std::string& path, const std::string& cell, const std::string& meaning) override;

 private:
  std::optional<std::string> commandFile_;
  ColumnSelections columns_;
  std::string command_;
  const SubcommandFiles* files_;
};
