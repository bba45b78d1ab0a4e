/*
 * Loads Qt's Russian qtbase catalogue from the library's own translations directory and installs
 * it for the whole application only if loading succeeded.
 */
#include "platform/qt/RussianDialogs.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace mainthread {

void InstallRussianDialogs(QTranslator& toolkit) {
  if (toolkit.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&toolkit);
}

}  // namespace mainthread
