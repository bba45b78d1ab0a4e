// The desktop is asked which program opens a workbook before one is started.
#include "tests/support/SampleWindow.h"

class DesktopProgramTest : public QObject, SampleWindow {
  Q_OBJECT

 private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  void TheDesktopIsAskedForAProgramBeforeOneIsStarted_data() {
    QTest::addColumn<QString>("registered");  // what xdg-mime answers
    QTest::addColumn<bool>("opened");
    QTest::newRow("none registered") << QString() << false;
    QTest::newRow("a program registered") << QStringLiteral("calc.desktop") << true;
  }

  // The real prompts, over stand-ins for the desktop's tools first on PATH:
  // xdg-mime answers with the program the test registered, xdg-open logs
  // each file it is given.
  void TheDesktopIsAskedForAProgramBeforeOneIsStarted() {
    QFETCH(QString, registered);
    QFETCH(bool, opened);
    const QString bin = QString::fromStdString(dir->File("bin"));
    const QString asked = QString::fromStdString(dir->File("asked")), started = QString::fromStdString(dir->File("started"));
    const QString program = QString::fromStdString(dir->File("program"));
    QVERIFY(QDir().mkpath(bin));
    const auto tool = [&](const QString& name, const QString& body) {
      QFile file(bin + "/" + name);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(("#!/bin/sh\n" + body + "\n").toUtf8());
      file.close();
      file.setPermissions(file.permissions() | QFile::ExeOwner);
    };
    const auto registerProgram = [&](const QString& name) {
      QFile file(program);
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(name.toUtf8() + "\n");
    };
    // The files xdg-open was started for, in the order they came.
    const auto startedFiles = [&] {
      QFile log(started);
      if (!log.open(QIODevice::ReadOnly)) return QStringList();
      return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    };
    registerProgram(registered);
    tool("xdg-mime", QStringLiteral("echo \"$*\" > '%1'; cat '%2'").arg(asked, program));
    tool("xdg-open", QStringLiteral("echo \"$1\" >> '%1'").arg(started));
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    qputenv("PATH", bin.toUtf8() + ":" + path);
    const QString book = QString::fromStdString(dir->File("book.xlsx"));
    spreadsheet::view::QtWorkbookPrompts desktop;
    QCOMPARE(desktop.OpenWithDesktop(book), opened);
    QFile question(asked);
    QVERIFY(question.open(QIODevice::ReadOnly));
    QCOMPARE(question.readAll().trimmed(),
             QByteArray("query default application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
    // With none registered, one is registered then and a second book opened:
    // by the time xdg-open has logged that one, an xdg-open started for the
    // first book, a query and a start earlier, has logged it too.
    QString last = book;
    if (!opened) {
      registerProgram(QStringLiteral("calc.desktop"));
      last = QString::fromStdString(dir->File("second.xlsx"));
      QVERIFY(desktop.OpenWithDesktop(last));
    }
    QTRY_VERIFY(startedFiles().contains(last));
    QCOMPARE(startedFiles().contains(book), opened);
  }
};

int main(int argc, char** argv) {
  DesktopProgramTest test;
  return RunQtTest(argc, argv, test);
}

#include "DesktopProgramTest.moc"
