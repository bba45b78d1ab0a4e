#include "app/DesktopPort.h"

#include <QCoreApplication>
#include <QThread>

#include "app/Synchronize.h"
#include "app/Unit2.h"

void DesktopPort::ShowMessage(const std::string& text, const std::string& title, BoxIcon icon) {
  Synchronize([&] {
    form_.dialogs.Message(&form_, QString::fromStdString(text), QString::fromStdString(title), icon);
  });
}

std::optional<std::string> DesktopPort::ChooseCommandFile() {
  std::optional<std::string> chosen;
  Synchronize([&] {
    if (form_.SaveDialog1.Execute(&form_)) chosen = form_.SaveDialog1.FileName().toStdString();
  });
  return chosen;
}

ColumnSelections DesktopPort::ReadColumnSelections() {
  ColumnSelections states{};
  Synchronize([&] { states = form_.Form2.ColumnStates(); });
  return states;
}

void DesktopPort::ProcessMessages() {
  if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
    QCoreApplication::processEvents();
    return;
  }
  if (form_.StopRequested.load(std::memory_order_relaxed)) throw StopRequested();
}
