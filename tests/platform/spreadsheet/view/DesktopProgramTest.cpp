// The desktop is asked which program opens a workbook before one is started.
#include "tests/support/SampleWindow.h"

class DesktopProgramTest : public QObject, SampleWindow {
  Q_OBJECT

 private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  void theDesktopIsAskedForAProgramBeforeOneIsStarted_data() {
    QTest::addColumn<QString>("registered");  // what xdg-mime answers
    QTest::addColumn<bool>("opened");
    QTest::newRow("none registered") << QString() << false;
    QTest::newRow("a program registered") << QStringLiteral("calc.desktop") << true;
  }

  // The real prompts, over stand-ins for the desktop's tools first on PATH.
  void theDesktopIsAskedForAProgramBeforeOneIsStarted() {
    QFETCH(QString, registered);
    QFETCH(bool, opened);
    const QString bin = QString::fromStdString(dir->file("bin"));
    const QString asked = QString::fromStdString(dir->file("asked")), started = QString::fromStdString(dir->file("started"));
    QVERIFY(QDir().mkpath(bin));
    const auto tool = [&](const QString& name, const QString& body) {
      QFile file(bin + "/" + name);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(("#!/bin/sh\n" + body + "\n").toUtf8());
      file.close();
      file.setPermissions(file.permissions() | QFile::ExeOwner);
    };
    tool("xdg-mime", QStringLiteral("echo \"$*\" > '%1'; echo '%2'").arg(asked, registered));
    tool("xdg-open", QStringLiteral("echo \"$1\" > '%1'").arg(started));
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    qputenv("PATH", bin.toUtf8() + ":" + path);
    const QString book = QString::fromStdString(dir->file("book.xlsx"));
    spreadsheet::view::QtWorkbookPrompts desktop;
    QCOMPARE(desktop.OpenWithDesktop(book), opened);
    QFile question(asked);
    QVERIFY(question.open(QIODevice::ReadOnly));
    QCOMPARE(question.readAll().trimmed(),
             QByteArray("query default application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
    if (opened) QTRY_VERIFY(QFile::exists(started));
    else QTest::qWait(200);
    QCOMPARE(QFile::exists(started), opened);
  }
};

int main(int argc, char** argv) {
  DesktopProgramTest test;
  return RunQtTest(argc, argv, test);
}

#include "DesktopProgramTest.moc"
