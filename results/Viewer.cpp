/*
 * Shows saved workbooks in a result window without running a conversion. RunViewer prepares the
 * toolkit and the automation apartment, then OpenViewer creates the spreadsheet application and
 * loads the files into a window over it. The event loop runs until the window is done with, and
 * the application is told to quit last.
 */
#include "results/Viewer.h"

#include <QApplication>
#include <QTranslator>

#include "platform/automation/Apartment.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "platform/qt/RussianDialogs.h"
#include "platform/spreadsheet/Registration.h"

namespace results {

std::unique_ptr<ResultWindow> OpenViewer(WorkbookPrompts& prompts, ResultPrompts& asks, const QStringList& files) {
  auto app = std::static_pointer_cast<spreadsheet::Application>(automation::CreateObject(spreadsheet::kProgId));
  auto window = std::make_unique<ResultWindow>(app, prompts, asks);
  for (const QString& file : files) window->OpenWorkbook(file);
  if (window->HasWorkbooks()) window->SelectBook(0);
  return window;
}

int RunViewer(const std::string& program, const std::vector<std::string>& files) {
  // QApplication takes argc by reference and keeps using argv, so both, and the writable copy of
  // the name, must outlive app.
  std::string name = program;
  int argc = 1;
  char* argv[] = {name.data(), nullptr};
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("pcmac"));
  QGuiApplication::setDesktopFileName(QStringLiteral("pcmac"));
  QTranslator toolkit;
  mainthread::InstallRussianDialogs(toolkit);
  // Declared before the window and the application handle, so the apartment is left only after
  // both are gone.
  automation::ApartmentScope apartment;
  spreadsheet::view::QtWorkbookPrompts prompts;
  QtResultPrompts asks;
  QStringList paths;
  for (const std::string& file : files) paths << QString::fromStdString(file);
  std::unique_ptr<ResultWindow> window = OpenViewer(prompts, asks, paths);
  if (!window->HasWorkbooks()) return 1;
  window->show();
  const int status = QApplication::exec();
  // Taken while the window still exists, because Quit is sent after the window is destroyed.
  const automation::Value application(automation::ObjectPtr(window->Application()));
  window.reset();
  try {
    automation::Call(application, "Quit");
  } catch (const std::exception&) {
  }
  return status;
}

}  // namespace results
