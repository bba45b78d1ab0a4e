#include "app/DesktopPort.h"

#include <QCoreApplication>
#include <QThread>

void DesktopPort::ShowMessage(const std::string& text, const std::string& title, BoxIcon icon) {
  onMainThread(host_, [&] { host_.showBox(QString::fromStdString(text), QString::fromStdString(title), icon); });
}

std::optional<std::string> DesktopPort::ChooseCommandFile() {
  std::optional<std::string> chosen;
  onMainThread(host_, [&] {
    if (const std::optional<QString> file = host_.askWhereToSaveCommands()) chosen = file->toStdString();
  });
  return chosen;
}

ColumnSelections DesktopPort::ReadColumnSelections() {
  ColumnSelections states{};
  onMainThread(host_, [&] { states = host_.columnStates(); });
  return states;
}

void DesktopPort::ProcessMessages() {
  if (QThread::currentThread() == QCoreApplication::instance()->thread()) QCoreApplication::processEvents();
  host_.pumped();
  if (host_.stopRequested()) throw StopRequested();
}

void DesktopPort::Note(const std::string& detail) {
  onMainThread(host_, [&] { host_.addNote(QString::fromStdString(detail)); });
}

void DesktopPort::CommandFileSaved(const std::string& path, int commands) {
  onMainThread(host_, [&] { host_.showCommandFileSaved(QString::fromStdString(path), commands); });
}
