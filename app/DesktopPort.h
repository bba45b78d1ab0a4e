#pragma once
// The desktop program's user port, for both tasks. Every box, dialog and
// setting is the main window's, reached through its host interface on the
// main thread, and none once a stop was asked for. The pump is a stop point;
// on the main thread it also runs pending events.
#include "app/WorkerHost.h"
#include "excel/UserPort.h"

class DesktopPort : public UserPort {
 public:
  explicit DesktopPort(WorkerHost& host) : host_(host) {}

  void ShowMessage(const std::string& text, const std::string& title, BoxIcon icon) override;
  std::optional<std::string> ChooseCommandFile() override;
  ColumnSelections ReadColumnSelections() override;
  void ProcessMessages() override;
  void Note(const std::string& detail) override;
  void CommandFileSaved(const std::string& path, int commands) override;

 private:
  WorkerHost& host_;
};
