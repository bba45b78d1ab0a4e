#include "app/DesktopMain.h"

#include <QApplication>
#include <QIcon>
#include <QTranslator>
#include <string>

#include "app/Dialogs.h"
#include "platform/qt/RussianDialogs.h"
#include "app/Unit2.h"
#include "app/main.h"
#include "excel/HeldApplications.h"
#include "platform/automation/Apartment.h"
#include "platform/spreadsheet/Registration.h"

int RunDesktop(Dialogs& dialogs) {
  automation::ApartmentScope apartment;
  spreadsheet::RegisterApplication();
  int status = 0;
  try {
    TForm2 form2;
    TForm1 form1(dialogs, form2);
    form1.show();
    status = QApplication::exec();
  } catch (const std::exception& e) {
    dialogs.Error(nullptr, QString::fromUtf8(e.what()));
    status = 1;
  }
  // The program owns the applications it showed: they end with it.
  QuitHeldApplications();
  spreadsheet::RegisterApplication();
  return status;
}

int DesktopMain(const char* program) {
  std::string name = program;
  int argc = 1;
  char* argv[] = {name.data(), nullptr};
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("pcmac"));
  // Ties the windows to the menu entry and its icon once installed.
  QGuiApplication::setDesktopFileName(QStringLiteral("pcmac"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("pcmac")));
  // The toolkit's own dialogs (files, buttons) in Russian too.
  QTranslator toolkit;
  mainthread::InstallRussianDialogs(toolkit);
  QtDialogs dialogs;
  return RunDesktop(dialogs);
}
