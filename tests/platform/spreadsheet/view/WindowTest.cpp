// The workbook window over a real conversion of the samples: what it shows,
// its frozen panes, the selection, the keyboard, copying.
#include "tests/support/SampleWindow.h"

// Drives one workbook window the way a user does and compares what it shows or copies with the
// model, or with the file the command-line program makes from the same input. Qt Test calls init
// before and cleanup after each test slot, so the window, folder and application shared through
// SampleWindow are set up by Start and taken down by Stop around each test. Tests pick a sheet
// first and then ask for the current view, since the view belongs to the sheet. Model indexes
// count from 0, the file's rows and columns from 1.
class WindowTest : public QObject, SampleWindow {
  Q_OBJECT

 private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  void ShowsTheWorkbookAsTheModelHoldsIt() {
    QCOMPARE(window->BookCount(), 1);
    // Tab widgets are nested: the outer one has a page for each book, and each page is itself a
    // tab widget with the book's sheets. The search has to meet the outer one first, because the
    // casts below are not checked at run time.
    auto* books = window->findChild<QTabWidget*>();
    QCOMPARE(books->tabText(0), QStringLiteral("Книга1"));
    auto* sheets = static_cast<QTabWidget*>(books->widget(0));
    QCOMPARE(sheets->tabPosition(), QTabWidget::South);
    QCOMPARE(sheets->count(), 3);
    QCOMPARE(sheets->tabText(0), QStringLiteral("Лист1"));
    QCOMPARE(sheets->currentIndex(), 1);  // the active sheet
    // The title is read with its [*] placeholder still in it; Qt draws a star there only while the
    // window counts as modified, which the next check asks for separately.
    QCOMPARE(window->windowTitle(), QStringLiteral("Книга1[*]"));
    QVERIFY(window->isWindowModified());

    window->SelectSheet(0);
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    QAbstractItemModel* model = view->model();
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("A"));
    // Column 27 from 0 is the 28th: A to Z take 26, then AA and AB.
    QCOMPARE(model->headerData(27, Qt::Horizontal).toString(), QStringLiteral("AB"));
    QCOMPARE(model->headerData(0, Qt::Vertical).toInt(), 1);
    QCOMPARE(model->index(2, 0).data().toString(), QStringLiteral("Направление"));
    QCOMPARE(model->index(2, 2).data().toString(), QStringLiteral("12-50MS"));
    QCOMPARE(model->index(1, 2).data().toString(), QStringLiteral("AIN"));
    QCOMPARE(view->currentIndex(), model->index(3, 2));  // the selection cell C4
    // The last column is the view's sum of the counters, in no file.
    const int sum = model->columnCount() - 1;
    QCOMPARE(model->headerData(sum, Qt::Horizontal).toString(), QStringLiteral("Σ"));
    QCOMPARE(model->index(2, sum).data().toString(), QStringLiteral("Σ"));
    QCOMPARE(model->index(2, sum - 1).data().toString(), QStringLiteral("COUNTER VALUE"));
    // Each cell's font as the engine holds it: red bold where a counter is not 0.
    int red = 0;
    // The three title rows, the first column and the view's own sum column are left out, as the
    // highlighting rule below covers just the link and the counters.
    for (int row = 3; row < model->rowCount(); ++row)
      for (int column = 1; column < sum; ++column) {
        const QModelIndex index = model->index(row, column);
        const QString text = index.data().toString();
        // The link's column is highlighted only for "err", a counter when it is not 0.
        const bool highlighted = column == 1 ? text == "err" : !text.isEmpty() && text != "0";
        QCOMPARE(index.data(Qt::FontRole).value<QFont>().bold(), highlighted);
        // A plain cell must give a default, invalid QColor, which is also what an empty variant
        // turns into, so a cell explicitly painted black would fail here.
        QCOMPARE(index.data(Qt::ForegroundRole).value<QColor>(), highlighted ? QColor(Qt::red) : QColor());
        red += highlighted;
      }
    // Without at least one highlighted cell the loop would pass on a table where highlighting
    // never happens.
    QVERIFY(red > 0);
    QVERIFY(!(model->flags(model->index(3, 3)) & Qt::ItemIsEditable));
  }

  void TheFrozenRowsAndColumnsStayInViewAtTheFarCorner() {
    // Small enough that the table has to scroll both ways; the two bar checks below prove that it
    // did, otherwise the panes would be in place trivially.
    window->resize(500, 300);
    window->SelectSheet(0);
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    QCOMPARE(view->FrozenRows(), 3);
    QCOMPARE(view->FrozenColumns(), 2);
    view->scrollToBottom();
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    QVERIFY(view->verticalScrollBar()->value() > 0);
    QVERIFY(view->horizontalScrollBar()->value() > 0);
    QTableView* rows = view->FrozenRowsView();
    QTableView* columns = view->FrozenColumnsView();
    QVERIFY(rows->isVisible() && columns->isVisible());
    // The titles' rows are drawn at the top, the first two columns at the left.
    const int headerHeight = view->horizontalHeader()->height();
    QCOMPARE(rows->geometry().top(), view->frameWidth() + headerHeight);
    // Points 2 pixels inside the pane's upper and lower edges must hit rows 0 and 2, so the pane
    // holds exactly the three title rows although the main view is scrolled to its end.
    QCOMPARE(rows->indexAt(QPoint(rows->verticalHeader()->width() + 5, 2)).row(), 0);
    QCOMPARE(rows->indexAt(QPoint(rows->verticalHeader()->width() + 5, rows->height() - 2)).row(), 2);
    QCOMPARE(columns->indexAt(QPoint(2, headerHeight + rows->height() + 2)).column(), 0);
    QCOMPARE(columns->indexAt(QPoint(columns->width() - 2, headerHeight + rows->height() + 2)).column(), 1);
    // The panes' cells line up with the main view's.
    for (int column = 0; column < view->model()->columnCount(); ++column) {
      // Widths are compared for all columns, not just those in sight: one differing width would
      // shift each column after it against the main view.
      QCOMPARE(rows->columnWidth(column), view->columnWidth(column));
      QCOMPARE(columns->columnWidth(column), view->columnWidth(column));
    }
    QCOMPARE(columns->width(), view->columnWidth(0) + view->columnWidth(1));
    QCOMPARE(rows->height(), view->rowHeight(0) + view->rowHeight(1) + view->rowHeight(2));
    // And the rows beside them are the scrolled ones.
    const int firstScrolled = columns->indexAt(QPoint(2, headerHeight + rows->height() + 2)).row();
    // Row 3 is the first one below the frozen titles, so a larger number here means the pane of
    // columns has scrolled along with the main view.
    QVERIFY(firstScrolled > 3);
  }

  void TheFrozenPanesStayWithTheirRowsAndColumns() {
    // The same generated input is converted twice: by the task, which adds a book to the running
    // application, and by the command-line program, whose file gives the expected cells.
    const Generated data = Generate(*dir, 300);
    ScriptedPort port;
    GivenFiles steps(data.printout, data.journal);
    QVERIFY(RunConversionTask(port, steps, dir->File("report300.AAG")));
    const ProgramRun run = RunPcmac(*dir, {"convert", data.printout, data.journal, dir->File("300.xlsx"), "--report",
                                           dir->File("300.AAG")});
    QCOMPARE(run.status, 0);
    const testing_xlsx::Dump file = testing_xlsx::DumpXlsx(dir->File("300.xlsx"));
    // The window takes up the new book only when asked to show the workbooks again; the new book
    // then becomes the current one, so the sheet selected below is its first.
    window->ShowWorkbooks();
    QCOMPARE(window->BookCount(), 2);
    window->resize(700, 420);
    window->SelectSheet(0);
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    ExpectPanesAligned(view, file.sheets[0], "as opened");
    // Opened on C4, right after the frozen parts.
    QCOMPARE(view->columnAt(view->FrozenColumnsView()->width() + 1), 2);
    QCOMPARE(view->rowAt(view->FrozenRowsView()->height() + 1), 3);

    const auto keys = [&](Qt::Key key, int times, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
      for (int i = 0; i < times; ++i) QTest::keyClick(view, key, modifiers);
    };
    // Keys move the current cell; the wheel, the bars and resizing leave it.
    struct Move {
      const char* when;
      std::function<void()> move;
      bool byKeys = false;
    };
    // The moves run in this order on one view and each starts where the previous one left off, so
    // reordering them changes the positions that are tested.
    const std::vector<Move> moves = {
        {"4 x PageDown, 24 x Right", [&] { keys(Qt::Key_PageDown, 4), keys(Qt::Key_Right, 24); }, true},
        {"the wheel",
         [&] {
           // A wheel notch is 120 units, so -360 is three notches down. The event goes straight to
           // the viewport, with the position given both in its own and in screen coordinates.
           const QPointF at(view->viewport()->rect().center());
           QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), {}, QPoint(0, -360), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
           QApplication::sendEvent(view->viewport(), &wheel);
         }},
        {"the bar dragged",
         [&] {
           for (QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()}) {
             // The slider is held down while it moves because Qt reports a position as dragged
             // only in that state. With a maximum of 100 the bar goes to 100 / 2 + 7 = 57, away
             // from either end.
             bar->setSliderDown(true);
             bar->setSliderPosition(bar->maximum() / 2 + 7);
             bar->setSliderDown(false);
           }
         }},
        {"the window resized", [&] { window->resize(930, 610); }},
        {"Ctrl+End", [&] { keys(Qt::Key_End, 1, Qt::ControlModifier); }, true},
        {"3 x Up, 5 x Left", [&] { keys(Qt::Key_Up, 3), keys(Qt::Key_Left, 5); }, true},
        {"Ctrl+Home", [&] { keys(Qt::Key_Home, 1, Qt::ControlModifier); }, true},
    };
    for (const auto& [when, move, byKeys] : moves) {
      move();
      ExpectPanesAligned(view, file.sheets[0], when);
      // A failed check inside the helper returns from the helper alone, so the failure has to be
      // looked up here to stop the remaining moves.
      if (QTest::currentTestFailed()) return;
      if (!byKeys) continue;
      // The current cell is never hidden under the frozen parts.
      const QRect current = view->visualRect(view->currentIndex());
      // A current cell in columns 0 and 1 belongs to the frozen part itself, so its place is
      // checked only from column 2 on; rows do the same from row 3.
      if (view->currentIndex().column() >= 2)
        QVERIFY2(current.left() >= view->FrozenColumnsView()->width(), when);
      if (view->currentIndex().row() >= 3) QVERIFY2(current.top() >= view->FrozenRowsView()->height(), when);
    }
  }

  void ASelectionGrowsFromTheCellItStartedOn() {
    window->resize(800, 500);
    window->SelectSheet(0);
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    QTableView* left = view->FrozenColumnsView();
    // Scrolling down first makes the row under the titles differ from row 3, so a pane that mapped
    // clicks without regard to scrolling would be caught.
    QTest::keyClick(view, Qt::Key_PageDown);
    QApplication::processEvents();
    // A cell in the frozen columns, then shift and a cell of the scrolled area.
    const int row = view->rowAt(left->y() + view->FrozenRowsView()->height() + 30);
    QVERIFY(row > 3);
    // The click is aimed in the pane's own coordinates and sent to the pane's viewport, yet the
    // main view's current cell must follow, since the shift-click below extends the selection from
    // it.
    const QRect start = left->visualRect(left->model()->index(row, 0));
    QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, start.center());
    QCOMPARE(view->currentIndex().row(), row);
    QCOMPARE(view->currentIndex().column(), 0);
    const QRect end = view->visualRect(view->model()->index(row + 2, 4));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, end.center());
    window->CopySelection();
    const testing_xlsx::Dump file = CliResult();
    QString expected;
    // Three rows by five columns are expected, crossing the frozen edge between columns 1 and 2.
    // Cells are joined by tabs and each row ends with a newline; the + 1 turns the view's numbers
    // into the file's.
    for (int r = row; r <= row + 2; ++r) {
      for (int c = 0; c <= 4; ++c) expected += FileText(file.sheets[0], r + 1, c + 1) + (c < 4 ? "\t" : "\n");
    }
    QCOMPARE(QApplication::clipboard()->text(), expected);
  }

  // A very long text does not take a third of the window: its column is at
  // most about 40 characters wide, the cell's tooltip and a copy hold it whole.
  void ALongTextIsCutInViewButWholeInItsTooltipAndCopies() {
    const std::string whole =
        "Центральная междугородная станция, направление на северо-западный узел, кольцо 2";
    using namespace automation;
    const Value application{ObjectPtr(app)};
    // The sheet is filled through the application's automation objects, so the window knows
    // nothing of the new book until it is told to show the workbooks.
    const Value sheet = ReadByInt(Read(Read(application, "WorkBooks"), "Add"), "WorkSheets", 1);
    WriteText(ReadByInts(sheet, "Cells", 1, 1), "Value", whole);
    WriteText(ReadByInts(sheet, "Cells", 1, 2), "Value", "Север");
    window->ShowWorkbooks();
    window->SelectBook(1);
    window->SelectSheet(0);
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    const QFontMetrics metrics(view->font());
    const QString text = QString::fromStdString(whole);
    // The cap is 40 digit widths plus 12 pixels, for instance 40 * 8 + 12 = 332 with digits 8
    // pixels wide. The text must be wider than that in the font at hand, or the check after it
    // would prove nothing.
    QVERIFY(metrics.horizontalAdvance(text) > 40 * metrics.horizontalAdvance(QLatin1Char('0')) + 12);
    QVERIFY(view->columnWidth(0) <= 40 * metrics.horizontalAdvance(QLatin1Char('0')) + 12);
    QVERIFY(view->columnWidth(1) < view->columnWidth(0));
    QAbstractItemModel* model = view->model();
    QCOMPARE(model->index(0, 0).data(Qt::ToolTipRole).toString(), text);
    QVERIFY(model->index(0, 1).data(Qt::ToolTipRole).isNull());  // short enough to read in the cell
    view->setCurrentIndex(model->index(0, 0));
    window->CopySelection();
    // Copied rows end with a newline, which trimming removes before the comparison.
    QCOMPARE(QApplication::clipboard()->text().trimmed(), text);
  }

  void TheKeyboardReachesEverySheetBookAndMenu() {
    // A second result, so that there are books to go between.
    ScriptedPort port;
    GivenFiles steps(kPrintout, kJournal);
    QVERIFY(RunConversionTask(port, steps, dir->File("second.AAG")));
    window->ShowWorkbooks();
    // Qt names a focus widget only while one of the application's windows is active, so the focus
    // checks and key presses below depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* books = window->findChild<QTabWidget*>();
    QCOMPARE(books->currentIndex(), 1);
    // The table has the focus from the start.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->CurrentView()));
    const auto sheet = [&] { return static_cast<QTabWidget*>(books->currentWidget())->currentIndex(); };
    // Keys go to whatever has the focus at that moment, so each press also depends on the previous
    // one having left the focus where shortcuts still work.
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    };
    QCOMPARE(sheet(), 1);
    press(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(sheet(), 0);
    press(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(sheet(), 1);
    // The second book has two sheets (SheetsInNewWorkbook was 2 by then): round to the first.
    QCOMPARE(static_cast<QTabWidget*>(books->currentWidget())->count(), 2);
    press(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(sheet(), 0);
    // With two books, Ctrl+Tab on the second wraps round to the first, and Ctrl+Shift+Tab on the
    // first wraps back to the second.
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(books->currentIndex(), 0);
    press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(books->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->CurrentView()));
    // Alt+Ф opens the File menu, without a click first.
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(0x0424), QStringLiteral("Ф"),
                        Qt::AltModifier);
    // The menu may open only after further events are handled, so the check is repeated until it
    // holds or times out.
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QCOMPARE(static_cast<QMenu*>(QApplication::activePopupWidget())->title(), QStringLiteral("&Файл"));
    // An open popup keeps taking the keyboard and mouse, so it is closed before the test ends.
    QApplication::activePopupWidget()->close();
  }

  void CopyKeepsTheLookForASpreadsheetProgram() {
    const testing_xlsx::Dump file = CliResult();
    window->SelectSheet(0);
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    // A row with a red bold counter, its direction and LTG.
    int row = -1, column = -1;
    for (const auto& [at, cell] : file.sheets[0].cells) {
      const testing_xlsx::CellPlace& place = file.sheets[0].places.at(at);
      // Places count from 1, so this passes over the three title rows and the two link columns. A
      // cell at row 4, column 3 becomes 3 and 2 in the view.
      if (cell.bold && place.row > 3 && place.column > 2) {
        row = place.row - 1, column = place.column - 1;
        break;
      }
    }
    // The row is still -1 when the file has no such bold cell, and the selection below would then
    // be meaningless.
    QVERIFY(row > 0);
    view->selectionModel()->select(QItemSelection(view->model()->index(row, 0), view->model()->index(row, column)),
                                   QItemSelectionModel::ClearAndSelect);
    window->CopySelection();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied->hasHtml());
    QVERIFY(copied->text().startsWith(FileText(file.sheets[0], row + 1, 1) + "\t"));
    const QString html = copied->html();
    const QString red = QStringLiteral("<td style=\"font-weight:bold;color:#ff0000;\">%1</td>")
                            .arg(FileText(file.sheets[0], row + 1, column + 1));
    QVERIFY2(html.contains(red), qPrintable(html));
    // The first cell of the row is not bold, so it must come without a style, and its text with
    // HTML's special characters escaped.
    QVERIFY2(html.contains(QStringLiteral("<td>%1</td>").arg(FileText(file.sheets[0], row + 1, 1).toHtmlEscaped())),
             qPrintable(html));
  }

  void CopyPutsTheSelectionOnTheClipboardAsTabSeparatedText() {
    window->SelectSheet(0);
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    QAbstractItemModel* model = view->model();
    // The last title row and the first data row, columns 0 to 2: the block crosses the frozen edge
    // in both directions.
    view->selectionModel()->select(QItemSelection(model->index(2, 0), model->index(3, 2)),
                                   QItemSelectionModel::ClearAndSelect);
    window->CopySelection();
    // The three texts are put in by one call, so a percent sign and digit inside a cell's text is
    // not taken for a further place to fill.
    const QString expected = QStringLiteral("Направление\tLTG\t12-50MS\n%1\t%2\t%3\n")
                                 .arg(model->index(3, 0).data().toString(), model->index(3, 1).data().toString(),
                                      model->index(3, 2).data().toString());
    QCOMPARE(QApplication::clipboard()->text(), expected);
    // An empty link would let a copy that drops the second column's text pass unnoticed.
    QVERIFY(!model->index(3, 1).data().toString().isEmpty());
  }
};

int main(int argc, char** argv) {
  WindowTest test;
  return RunQtTest(argc, argv, test);
}

#include "WindowTest.moc"
