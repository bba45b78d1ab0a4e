// The two forms as designed, on the offscreen platform: places, texts,
// menus, tab order, the face they are laid out for, and what the settings
// dialog keeps.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "LayoutTables.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/ScriptedDialogs.h"
#include "app/FormCanvas.h"
#include "app/TProgressBar.h"
#include "app/Unit2.h"
#include "app/main.h"

namespace {

// Flattens the bar one level deep: each title is followed by its own items, with "-" for a
// separator, so a File menu of a separator and an exit item gives "&File", "-", "&выход". The
// mnemonic ampersands stay in. A top-level action must own a menu, because top->menu() is used
// directly.
QStringList MenuTexts(QMenuBar* bar) {
  QStringList menu;
  for (QAction* top : bar->actions()) {
    menu << top->text();
    for (QAction* item : top->menu()->actions()) menu << (item->isSeparator() ? "-" : item->text());
  }
  return menu;
}

// QFontInfo reports the family the system really resolved, so a substitute face fails even when
// the right one was asked for. pixelSize() is -1 for a font sized in points, so that fails too.
bool IsDesignedFace(const QFont& font) {
  return QFontInfo(font).family() == QStringLiteral("Liberation Sans") && font.pixelSize() == 11;
}

}  // namespace

// QtTest calls init() and cleanup() around each test, so ticks, focus and log entries from one
// test do not reach the next.
class FormsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ScriptedDialogs> dialogs;
  // Declared before form1 so that form1, which is built over it, is destroyed first.
  std::unique_ptr<TForm2> form2;
  std::unique_ptr<TForm1> form1;

  // Gives null when the group has no item of that index.
  QRadioButton* Choice(int index) {
    return form1->findChild<QRadioButton*>(QStringLiteral("RadioGroup1Item%1").arg(index));
  }

  // Key clicks and focusWidget() depend on an active window, and activation arrives
  // asynchronously, hence the wait after show().
  void ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
  }

 private slots:
  // form1 takes references to the other two, so it is made last. Replacing dialogs here is
  // possible because cleanup() has already destroyed the previous form1.
  void init() {
    dialogs = std::make_unique<ScriptedDialogs>();
    form2 = std::make_unique<TForm2>();
    form1 = std::make_unique<TForm1>(*dialogs, *form2);
  }

  void cleanup() {
    form1.reset();
    form2.reset();
  }

  void TheMainWindowMatchesItsLayout() {
    form1->show();
    auto* canvas = form1->findChild<FormCanvas*>("Canvas");
    QCOMPARE(form1->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(form1->pos(), QPoint(419, 312));
    QCOMPARE(canvas->size(), QSize(381, 285));
    // The canvas starts right below the menu bar, so its own coordinates do not include the bar's
    // height.
    QCOMPARE(canvas->geometry().top(), form1->menuBar()->height());
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(form1->minimumSize(), form1->maximumSize());
    QVERIFY(form1->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(form1->windowFlags() & Qt::WindowMaximizeButtonHint));
    for (const Place& place : kForm1Places) {
      auto* widget = form1->findChild<QWidget*>(place.name);
      QVERIFY2(widget, place.name);
      QCOMPARE(widget->geometry(), place.rect);
    }
    QCOMPARE(Choice(0)->text(), QStringLiteral("Перегонка  *.txt->*.xls"));
    QCOMPARE(Choice(1)->text(), QStringLiteral("создание командного файла"));
    QVERIFY(Choice(0)->isChecked());
    auto* start = form1->findChild<QPushButton*>("BitBtn1");
    QCOMPARE(start->text(), QStringLiteral("&Пуск"));
    // Assistive tools get the caption without the mnemonic ampersand.
    QCOMPARE(QAccessible::queryAccessibleInterface(start)->text(QAccessible::Name), QStringLiteral("Пуск"));
    // The menus hold what the design lists, nothing more.
    QCOMPARE(MenuTexts(form1->menuBar()),
             (QStringList{"&File", "-", "&выход", "&Настроички", "Настройка таблици"}));
    QCOMPARE(form1->findChild<TProgressBar*>("ProgressBar1")->value(), 0);
    QCOMPARE(form1->findChild<QPlainTextEdit*>("Memo1")->toPlainText(), QString());
  }

  void TheFormsHaveTheDesignedFaceAndNothingElseDoes() {
    QVERIFY(IsDesignedFace(form1->font()));
    QVERIFY(IsDesignedFace(form1->findChild<QPlainTextEdit*>("Memo1")->font()));
    QVERIFY(IsDesignedFace(form1->menuBar()->font()));
    QVERIFY(IsDesignedFace(form2->font()));
    QVERIFY(IsDesignedFace(form2->CheckBox(1)->font()));
    // The toolkit's boxes, even those over a form, keep the desktop's.
    QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("текст"), QMessageBox::Ok, form1.get());
    // The box has form1 as its parent, so this would fail if the form's font were passed down to
    // child windows.
    QCOMPARE(box.font(), QApplication::font());
    // Without this the comparison above could pass for the wrong reason, with the designed face
    // set for the whole application.
    QVERIFY(!IsDesignedFace(QApplication::font()));
  }

  // The name is noted before each press, so four entries describe three moves. A QPlainTextEdit
  // takes Tab as text by default, which is why the memo must still be empty after the round.
  void TabMovesThroughTheMainWindowAndLeavesTheMemo() {
    ShowActive(form1.get());
    auto* memo = form1->findChild<QPlainTextEdit*>("Memo1");
    Choice(0)->setFocus();
    QStringList order;
    for (int i = 0; i < 4; ++i) {
      order << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The checked radio button, the start button, the memo, round again;
    // the bar takes no focus.
    QCOMPARE(order, (QStringList{"RadioGroup1Item0", "BitBtn1", "Memo1", "RadioGroup1Item0"}));
    QCOMPARE(memo->toPlainText(), QString());
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("BitBtn1"));
  }

  // Alt+F opens the menu through its mnemonic. The separator cannot be chosen, so Return lands on
  // the exit item. No conversion has run, so there is no result to ask about and the window
  // closes.
  void AltFThenEnterIsExit() {
    ShowActive(form1.get());
    QTest::keyClick(form1.get(), Qt::Key_F, Qt::AltModifier);
    auto* file = form1->findChild<QMenu*>("File1");
    QTRY_VERIFY(file->isVisible());
    QTest::keyClick(file, Qt::Key_Return);
    QTRY_VERIFY(!form1->isVisible());
  }

  // The scripted dialogs write the modal request to their log, and exactly one entry is expected.
  void TheMenuOpensTheSettings() {
    form1->show();
    form1->findChild<QAction*>("N2")->trigger();
    QCOMPARE(dialogs->log, QStringList{"modal Form2"});
    QVERIFY(form1->isVisible());
  }

  void TheSettingsDialogMatchesItsLayout() {
    form2->show();
    QCOMPARE(form2->windowTitle(), QStringLiteral("Form2"));
    QCOMPARE(form2->pos(), QPoint(0, 0));
    QCOMPARE(form2->size(), QSize(503, 607));
    QCOMPARE(form2->minimumSize(), form2->maximumSize());
    for (const Place& place : kForm2Labels) {
      auto* label = form2->findChild<QLabel*>(place.name);
      QVERIFY2(label, place.name);
      QCOMPARE(label->pos(), place.rect.topLeft());
      QCOMPARE(label->height(), 13);
      // Nothing clipped: each label is as wide as its text and inside the dialog.
      QVERIFY2(label->width() >= label->sizeHint().width(), place.name);
      // QRect::right() is left + width - 1, so in a dialog 503 wide the last pixel column a label
      // may use is 502.
      QVERIFY2(label->geometry().right() < form2->width(), place.name);
      // The face's line may be one pixel taller than the 13-pixel label, but no more.
      QVERIFY2(label->fontMetrics().height() <= 14, place.name);
    }
    // The label has its final width here, taken from its text, so a wider face shows up as a text
    // running past its line.
    for (const LabelOnLine& on : kLabelsOnLines) {
      const QRect text = form2->findChild<QLabel*>(on.label)->geometry();
      const QRect line = form2->findChild<QWidget*>(on.bevel)->geometry();
      QVERIFY2(text.right() <= line.right(),
               qPrintable(QStringLiteral("%1 (%2..%3) runs past %4 (%5..%6)")
                              .arg(on.label).arg(text.left()).arg(text.right())
                              .arg(on.bevel).arg(line.left()).arg(line.right())));
    }
    QCOMPARE(form2->findChild<QLabel*>("Label1")->text(),
             QStringLiteral("Выбирите  параметры,  которые в дальнейшем должны быть отраженны в таблице"));
    for (const Place& place : kForm2Controls) {
      auto* widget = form2->findChild<QWidget*>(place.name);
      QVERIFY2(widget, place.name);
      QCOMPARE(widget->geometry(), place.rect);
    }
    QCOMPARE(form2->CheckBox(1)->text(),
             QStringLiteral("Показывать окно свойств параметров таблици в момент запуска задачи"));
    QVERIFY(form2->CheckBox(1)->sizeHint().width() <= 401);
    // The table starts at CheckBox2, hence box - 2: CheckBox44 reads entry 42, the last one. That
    // box is 97 pixels wide, the others 17.
    for (int box = 2; box <= 44; ++box) {
      const BoxPlace& place = kColumnBoxes[box - 2];
      QCheckBox* check = form2->CheckBox(box);
      QCOMPARE(check->objectName(), QStringLiteral("CheckBox%1").arg(box));
      QCOMPARE(check->geometry(), QRect(place.left, place.top, box == 44 ? 97 : 17, 17));
      QVERIFY(check->isChecked());
      QCOMPARE(QAccessible::queryAccessibleInterface(check)->text(QAccessible::Name),
               QString::fromUtf8(place.name));
    }
    // Tab order: CheckBox1 .. CheckBox44, then OK.
    QStringList order;
    // The focus chain also holds widgets that Tab skips, such as labels, so the inner loop steps
    // on until one accepts Tab. It steps at least once, and 45 rounds cover the 44 boxes and the
    // OK button.
    QWidget* widget = form2->CheckBox(1);
    for (int i = 0; i < 45; ++i) {
      order << widget->objectName();
      do widget = widget->nextInFocusChain();
      while (!(widget->focusPolicy() & Qt::TabFocus));
    }
    QStringList expected;
    for (int box = 1; box <= 44; ++box) expected << QStringLiteral("CheckBox%1").arg(box);
    QCOMPARE(order, expected << "BitBtn1");
  }

  // CheckBox7 is column state 5, by the same offset of two, and its neighbour CheckBox6 at state 4
  // must stay ticked. The dialog is closed once with OK and once with close(), and neither may
  // restore the tick.
  void TheSettingsDialogClosesKeepingWhatWasTicked() {
    form2->show();
    form2->CheckBox(7)->setChecked(false);
    QTest::mouseClick(form2->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    QVERIFY(!form2->isVisible());
    form2->show();
    QVERIFY(form2->close());
    QVERIFY(!form2->ColumnStates()[5]);
    QVERIFY(form2->ColumnStates()[4]);
  }
};

// Constructing the test makes no widget: its pointers stay null until init(), and a QWidget may
// not be built before a QApplication exists.
int main(int argc, char** argv) {
  FormsTest test;
  return RunQtTest(argc, argv, test);
}

#include "FormsTest.moc"
