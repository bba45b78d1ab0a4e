// The missing links' table: what the command prints, copying, the keyboard.
#include "tests/results/ResultChecks.h"

// Checks the dialog of missing links against the command's own output and then by mouse and
// keyboard. The command's standard output gives the rows and the clipboard text, its error output
// the summary. The dialog comes up some time after it is asked for, so the tests wait for it
// before touching it, and the keyboard tests also need it active and focused.
class MissingLinksTest : public QObject, ResultFixture {
  Q_OBJECT

 private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  void TheMissingLinksTableListsWhatTheCommandPrints() {
    const ProgramRun run = RunPcmac(*dir, {"missing", kPrintout, kJournal});
    QCOMPARE(run.status, 0);
    // The output ends in a newline; without skipping empty parts there would be one line more than
    // the table has rows.
    const QStringList lines = QString::fromStdString(run.out).split('\n', Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    // Counted before the tool starts, so a workbook it opened and left behind would show as a
    // difference.
    const size_t books = OpenBooks();
    window->ShowMissingLinks();
    QTRY_VERIFY_WITH_TIMEOUT(window->MissingLinksTable() != nullptr, 20000);
    results::MissingLinksDialog* table = window->MissingLinksTable();
    QCOMPARE(table->TableXml()->rowCount(), lines.size());
    for (int row = 0; row < lines.size(); ++row) {
      const QStringList fields = lines[row].split('\t');
      // value() gives an empty text for a field the line lacks, so a short line expects empty
      // cells instead of reading past the end.
      for (int column = 0; column < 3; ++column)
        QCOMPARE(table->TableXml()->item(row, column)->text(), fields.value(column));
    }
    // Trimming first drops the final newline; otherwise last() would be the empty piece after it.
    const QString summary = QString::fromStdString(run.err).trimmed().split('\n').last();
    QVERIFY(table->findChild<QLabel*>()->text() == summary);
    QTest::mouseClick(table->findChild<QPushButton*>("copy"), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(run.out));
    // The steps' own workbook went again; no tab for it.
    QCOMPARE(OpenBooks(), books);
    // Has the window take up the open workbooks once more, so a leftover one would get its tab
    // before the count.
    window->ShowWorkbooks();
    QCOMPARE(window->BookCount(), 1);
  }

  // The missing links' table of the samples, shown, active, its table focused.
  results::MissingLinksDialog* OpenMissingLinks() {
    // Gives null on failure, since QVERIFY returns without a value and can't be used in a function
    // that has a result. Callers must check it.
    window->ShowMissingLinks();
    if (!QTest::qWaitFor([&] { return window->MissingLinksTable() != nullptr; }, 20000)) return nullptr;
    results::MissingLinksDialog* dialog = window->MissingLinksTable();
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog)) return nullptr;
    dialog->TableXml()->setFocus();
    return dialog;
  }

  void TheMissingLinksTableCopiesWhatTheKeysTake_data() {
    QTest::addColumn<int>("selected");  // the row clicked first; -1 none
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("copied");    // rows on the clipboard; -1 every row
    QTest::newRow("Enter copies nothing") << -1 << QKeySequence(Qt::Key_Return) << 0;
    QTest::newRow("Enter on a row copies nothing") << 1 << QKeySequence(Qt::Key_Return) << 0;
    QTest::newRow("Ctrl+A, Ctrl+C: every row") << -1 << QKeySequence(QStringLiteral("Ctrl+A, Ctrl+C")) << -1;
    QTest::newRow("Ctrl+C: the row selected") << 1 << QKeySequence(QStringLiteral("Ctrl+C")) << 1;
  }

  // Puts a known text on the clipboard, sends the keys and compares the whole clipboard, so that
  // copying nothing can be told from copying an empty text.
  void TheMissingLinksTableCopiesWhatTheKeysTake() {
    QFETCH(int, selected);
    QFETCH(QKeySequence, keys);
    QFETCH(int, copied);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    results::MissingLinksDialog* dialog = OpenMissingLinks();
    QVERIFY(dialog);
    QTableWidget* table = dialog->TableXml();
    QVERIFY(table->rowCount() > 1);
    // visualRect is in the viewport's coordinates, so the click goes to the viewport and not to
    // the table.
    if (selected >= 0) QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                                         table->visualRect(table->model()->index(selected, 1)).center());
    // One QKeySequence may hold several chords: "Ctrl+A, Ctrl+C" counts 2. Each is sent by itself,
    // to whichever widget has the focus by then.
    for (int k = 0; k < keys.count(); ++k) QTest::keySequence(QApplication::focusWidget(), QKeySequence(keys[k]));
    const int rows = copied < 0 ? table->rowCount() : copied;
    QString expected = rows == 0 ? QStringLiteral("before") : QString();
    if (rows > 0) {
      // With row 1 selected and one row copied, the loop covers row 1 alone; with -1 it runs from
      // 0 over the whole table.
      const int first = copied < 0 ? 0 : selected;
      for (int row = first; row < first + rows; ++row)
        for (int column = 0; column < 3; ++column)
          expected += table->item(row, column)->text() + (column < 2 ? '\t' : '\n');
    }
    QCOMPARE(QApplication::clipboard()->text(), expected);
    QCOMPARE(dialog->CopiedText(), rows == 0 ? QString() : QStringLiteral("Скопировано строк: %1").arg(rows));
    // Enter in the table must not close the dialog either.
    QVERIFY(dialog->isVisible());
  }

  void TabReachesEveryButtonOfTheMissingLinksTable() {
    results::MissingLinksDialog* dialog = OpenMissingLinks();
    QVERIFY(dialog);
    QSet<QWidget*> reached;
    // Two buttons and the table make three stops; six steps leave room for others on the way. More
    // widgets in the dialog may need more steps.
    for (int step = 0; step < 6; ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      reached.insert(QApplication::focusWidget());
    }
    const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 2);
    for (QPushButton* button : buttons) QVERIFY2(reached.contains(button), qPrintable(button->text()));
    QVERIFY(reached.contains(dialog->TableXml()));
  }
};

int main(int argc, char** argv) {
  MissingLinksTest test;
  return RunQtTest(argc, argv, test);
}

#include "MissingLinksTest.moc"
