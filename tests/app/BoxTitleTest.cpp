// The title bars of the desktop program's boxes as the window system holds
// them: prompts and notices have none, a failure its own title, the
// standard error box the program's name. Run on a virtual X server, where
// the toolkit hands titles to a real window system (and would put the
// program's name in place of an empty one).
#include <xcb/xcb.h>

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "tests/support/QtTestMain.h"
#include "app/Dialogs.h"

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// What a window manager reads as the window's title.
QString WindowName(QWidget* window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11->connection();
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()), Atom(connection, "_NET_WM_NAME"),
                       Atom(connection, "UTF8_STRING"), 0, 1024);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  if (!reply) return QStringLiteral("<no reply>");
  const QString name = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                         xcb_get_property_value_length(reply));
  std::free(reply);
  return name;
}

struct SeenBox {
  QString windowName;
  QString accessibleName;
};

// Shows a box through `show`, reads it once it is on the screen, closes it.
SeenBox Look(const std::function<void()>& show) {
  SeenBox seen;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    poll.stop();
    QCoreApplication::processEvents();
    seen.windowName = WindowName(box);
    seen.accessibleName = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
    box->button(QMessageBox::Ok)->click();
  });
  poll.start(20);
  show();
  return seen;
}

}  // namespace

class BoxTitleTest : public QObject {
  Q_OBJECT

  QtDialogs dialogs;

 private slots:
  void initTestCase() {
    if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
      QSKIP("needs the xcb platform on an X server");
    // The toolkit's fallback for an empty title.
    QCoreApplication::setApplicationName(QStringLiteral("pcmac"));
  }

  void BoxesHaveTheTitleTheyAreGiven_data() {
    QTest::addColumn<QString>("title");
    QTest::newRow("a prompt") << QString();
    QTest::newRow("a failure") << QStringLiteral("Ошибка");
  }
  void BoxesHaveTheTitleTheyAreGiven() {
    QFETCH(QString, title);
    const QString text = QStringLiteral("Путь к текстовому файлу");
    const SeenBox seen = Look([&] { dialogs.Message(nullptr, text, title, BoxIcon::None); });
    QCOMPARE(seen.windowName, title);
    // A reader hears the title, or the text when there is none.
    QCOMPARE(seen.accessibleName, title.isEmpty() ? text : title);
  }

  void TheStandardErrorBoxIsTitledWithTheProgramsName() {
    const SeenBox seen = Look([&] { dialogs.Error(nullptr, QStringLiteral("Cannot create file x.")); });
    QCOMPARE(seen.windowName, BoxTitle());
    QCOMPARE(seen.accessibleName, BoxTitle());
  }
};

int main(int argc, char** argv) {
  BoxTitleTest test;
  return RunQtTest(argc, argv, test);
}

#include "BoxTitleTest.moc"
