#pragma once
// What a Qt Test program of the desktop program sets up before its tests:
// the helper process of the readers, the embedded application, and an
// apartment for the main thread. The font stays the platform's: the forms
// set their own.
#include <QApplication>
#include <QtTest>

#include "platform/automation/Apartment.h"
#include "platform/spreadsheet/Registration.h"
#include "platform/spreadsheet/io/ChildProcess.h"

inline int RunQtTest(int argc, char** argv, QObject& test) {
  spreadsheet::io::RunHelperIfAsked(argc, argv);
  spreadsheet::RegisterApplication();
  QApplication app(argc, argv);
  automation::ApartmentScope apartment;
  return QTest::qExec(&test, argc, argv);
}
