#include "app/DesktopMain.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QMetaObject>
#include <QPointer>

#include "app/Dialogs.h"
#include "app/Unit2.h"
#include "app/main.h"
#include "platform/automation/Apartment.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "platform/spreadsheet/Registration.h"

namespace {

// The designed face is not on a Debian desktop; this one, at the designed
// pixel height, fits the designed boxes.
void UseDesignedFont(QApplication& app) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  app.setFont(font);
}

// The program owns the applications it showed: they end with it.
void QuitShownApplications() {
  for (const automation::ObjectPtr& app : automation::HeldRunning()) {
    try {
      automation::Call(automation::Value(app), "Quit");
    } catch (const automation::Error&) {
    }
  }
}

}  // namespace

void WatchApplications(TForm1& form) {
  QPointer<TForm1> window(&form);
  spreadsheet::RegisterApplication([window](const std::shared_ptr<spreadsheet::Application>& app, bool visible) {
    if (!visible) return;
    QMetaObject::invokeMethod(
        qApp, [window, app] { if (window) window->ShowResult(app); }, Qt::QueuedConnection);
  });
}

int RunDesktop(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("pcmac"));
  // Ties the windows to the menu entry and its icon once installed.
  QGuiApplication::setDesktopFileName(QStringLiteral("pcmac"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("pcmac")));
  UseDesignedFont(app);
  // The toolkit's own dialogs (files, buttons) in Russian too.
  QTranslator toolkit;
  if (toolkit.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&toolkit);
  automation::ApartmentScope apartment;
  QtDialogs dialogs;
  spreadsheet::view::QtWorkbookPrompts prompts;
  int status = 0;
  try {
    TForm2 form2;
    TForm1 form1(dialogs, prompts, form2);
    WatchApplications(form1);
    form1.show();
    status = QApplication::exec();
  } catch (const std::exception& e) {
    dialogs.Error(nullptr, QString::fromUtf8(e.what()));
    status = 1;
  }
  QuitShownApplications();
  return status;
}
