#pragma once
// The desktop program's user port. Boxes, dialogs and the settings are the
// main thread's: from the worker they are reached by synchronised calls. On
// the worker the pump is the stop point; on the main thread it runs pending
// events.
#include "app/main.h"
#include "excel/UserPort.h"

class DesktopPort : public UserPort {
 public:
  explicit DesktopPort(TForm1& form) : form_(form) {}

  void ShowMessage(const std::string& text, const std::string& title, BoxIcon icon) override;
  std::optional<std::string> ChooseCommandFile() override;
  ColumnSelections ReadColumnSelections() override;
  void ProcessMessages() override;

 private:
  TForm1& form_;
};
