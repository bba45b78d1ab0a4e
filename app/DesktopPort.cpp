/*
 * Passes a task's requests on to the main window, converting strings between the standard and the
 * Qt type. An answer comes back through a local captured by reference, which holds because
 * OnMainThread returns only after the work has run.
 */
#include "app/DesktopPort.h"

#include <QCoreApplication>
#include <QThread>

void DesktopPort::ShowMessage(const std::string& text, const std::string& title, BoxIcon icon) {
  OnMainThread(host_, [&] { host_.ShowBox(QString::fromStdString(text), QString::fromStdString(title), icon); });
}

std::optional<std::string> DesktopPort::ChooseCommandFile() {
  std::optional<std::string> chosen;
  OnMainThread(host_, [&] {
    if (const std::optional<QString> file = host_.AskWhereToSaveCommands()) chosen = file->toStdString();
  });
  return chosen;
}

ColumnSelections DesktopPort::ReadColumnSelections() {
  ColumnSelections states{};
  OnMainThread(host_, [&] { states = host_.ColumnStates(); });
  return states;
}

void DesktopPort::ProcessMessages() {
  // Qt's events are handled here only when the task itself runs on the main thread. They go before
  // the stop check, so a stop asked for while they are handled is thrown by this same call.
  if (QThread::currentThread() == QCoreApplication::instance()->thread()) QCoreApplication::processEvents();
  host_.Pumped();
  if (host_.IsStopRequested()) throw StopRequested();
}

void DesktopPort::Note(const std::string& detail) {
  OnMainThread(host_, [&] { host_.AddNote(QString::fromStdString(detail)); });
}

void DesktopPort::CommandFileSaved(const std::string& path, int commands) {
  OnMainThread(host_, [&] { host_.ShowCommandFileSaved(QString::fromStdString(path), commands); });
}
