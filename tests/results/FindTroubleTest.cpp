// Finding the trouble fast in the window: sorting by a column's title and the
// Σ column beside the frozen panes, and find through the sheets.
#include "tests/results/ResultChecks.h"

// Drives a window that already shows a conversion of the samples and judges it by a workbook the
// command line writes from the same input, so expected rows come from the file and not from the
// view. Sorting is checked by clicking titles and reading back which file row stands in each view
// row; find is checked by typing into the search field and following the current cell. Start and
// Stop run around each data row, so sorting, filters and searches don't carry over from one to the
// next.
class FindTroubleTest : public QObject, ResultFixture {
  Q_OBJECT

 private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  void ClickingATitleSortsAndTheThirdClickPutsTheFileOrderBack_data() {
    QTest::addColumn<QString>("title");
    QTest::newRow("Σ") << "Σ";
    QTest::newRow("a counter with err") << "12-50MS";
    QTest::newRow("LTG, in the frozen pane") << "LTG";
  }
  // Works out the wanted order from the file's own texts and compares it with the view after each
  // of three clicks on the same title, then saves to see that sorting stays a matter of the view.
  void ClickingATitleSortsAndTheThirdClickPutsTheFileOrderBack() {
    QFETCH(QString, title);
    const testing_xlsx::Dump cli = Cli({"convert", kPrintout, kJournal}, "cli.xlsx");
    const testing_xlsx::DumpedSheet& file = cli.sheets[0];
    window->SelectSheet(0);
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    // A title missing from the file, as Σ is, leaves this value standing: with 40 file columns,
    // counted from 0 as 0 to 39, the view's extra column is 40.
    int column = FileColumns(file);  // the view's Σ
    // Titles stand in the file's row 3. The file counts columns from 1 and the view from 0, hence
    // c - 1.
    for (int c = 1; c <= FileColumns(file); ++c)
      if (FileText(file, 3, c) == title) column = c - 1;
    // An LTG such as '12-10-2' gives {12, 10, 2}, compared number by number, so 2-1-1 comes before
    // 10-1-1, which a comparison of texts would get wrong. A plain counter gives a single number.
    const RowKey key = [&](int row) -> RankedKey {
      if (column == FileColumns(file)) return {0, {double(FileSum(file, row))}};
      const QString text = FileText(file, row, column + 1);
      // ExpectedOrder doesn't turn the groups round when descending, so empty cells and then "err"
      // end up last both ways.
      if (text == "err") return {2, {}};
      if (text.isEmpty()) return {1, {}};
      std::vector<double> value;
      for (const QString& part : BareLink(text).split('-')) value.push_back(part.toDouble());
      return {0, value};
    };
    const std::vector<int> links = FileLinkRows(file);
    // The three title rows stay on top in any order; links start at row 4.
    std::vector<int> fileOrder = {1, 2, 3};
    fileOrder.insert(fileOrder.end(), links.begin(), links.end());

    struct Click {
      const char* when;
      std::optional<Qt::SortOrder> order;
    };
    // The clicks build on each other, so the list must keep this sequence: the third one finds the
    // ascending order left by the second.
    for (const auto& [when, order] : {Click{"first click", Qt::DescendingOrder},
                                      Click{"second click", Qt::AscendingOrder}, Click{"third click", std::nullopt}}) {
      ClickTitle(view, column);
      std::vector<int> expected = fileOrder;
      if (order) {
        // Links with equal keys keep the file's order when descending too, so reversing an
        // ascending list would not give the same result.
        const std::vector<int> sorted = ExpectedOrder(links, key, *order == Qt::DescendingOrder);
        expected = {1, 2, 3};
        expected.insert(expected.end(), sorted.begin(), sorted.end());
      }
      QVERIFY2(ShownFileRows(view) == expected, when);
      // With no sorting left the header must report section -1, that is, no column marked.
      QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), order ? column : -1);
      if (order) QCOMPARE(view->horizontalHeader()->sortIndicatorOrder(), *order);
    }
    // The view's sums are the file's, whatever the order; the workbook has no such column.
    ClickTitle(view, FileColumns(file));
    const int sum = FileColumns(file);
    QCOMPARE(view->model()->index(2, sum).data().toString(), QStringLiteral("Σ"));
    // The view is sorted by Σ again here, so a row's position no longer tells its file row;
    // FileRow looks it up, from 0, while FileSum counts from 1.
    for (int row = 3; row < view->model()->rowCount(); ++row)
      QCOMPARE(view->model()->index(row, sum).data().toString(),
               QString::number(FileSum(file, FileRow(view, row) + 1)));
    // Saved while sorted: the file is the command line's.
    prompts->files = {QString::fromStdString(dir->File("sorted.xlsx"))};
    QVERIFY(window->SaveAs());
    const testing_xlsx::Dump saved = testing_xlsx::DumpXlsx(dir->File("sorted.xlsx"));
    QCOMPARE(saved.sheets.size(), cli.sheets.size());
    for (size_t s = 0; s < saved.sheets.size(); ++s) {
      // Cells are compared by their address in the sheet, so a single link saved in its sorted
      // place would show up here.
      QVERIFY(saved.sheets[s].cells == cli.sheets[s].cells);
      QCOMPARE(saved.sheets[s].freeze, cli.sheets[s].freeze);
    }
  }

  // Uses a larger generated book in a small window, so that the keys and the wheel have something
  // to scroll while the frozen panes must keep in step.
  void TheFrozenPanesStayBesideTheSortedLinks() {
    const Generated data = Generate(*dir, 300);
    ShowResult(data.printout, data.journal, ResultSource::AllColumns());
    const testing_xlsx::Dump file = Cli({"convert", data.printout, data.journal}, "300.xlsx");
    window->resize(700, 420);
    window->SelectSheet(0);
    spreadsheet::view::FrozenTableView* view = window->CurrentView();
    ClickTitle(view, FileColumns(file.sheets[0]));  // Σ, the worst links first
    // The file's first link is row 3 from 0. If it were still on top, the sort would have moved
    // nothing there and the alignment checks would prove little.
    QVERIFY(FileRow(view, 3) != 3);
    ExpectPanesAligned(view, file.sheets[0], "sorted by Σ");
    const auto keys = [&](Qt::Key key, int times, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
      for (int i = 0; i < times; ++i) QTest::keyClick(view, key, modifiers);
    };
    // The moves run in this order on one view, each from the scroll position, sorting and filter
    // the last one left. The two clicks on Σ are the second and third on that title, after the
    // descending one above.
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"4 x PageDown, 20 x Right", [&] { keys(Qt::Key_PageDown, 4), keys(Qt::Key_Right, 20); }},
        {"the wheel",
         [&] {
           const QPointF at(view->viewport()->rect().center());
           // An angle of 120 is one notch of a common wheel, so -360 turns it three notches down.
           QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), {}, QPoint(0, -360), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
           QApplication::sendEvent(view->viewport(), &wheel);
         }},
        {"sorted ascending", [&] { ClickTitle(view, FileColumns(file.sheets[0])); }},
        {"only alarms", [&] { window->SetOnlyAlarms(true); }},
        {"Ctrl+End", [&] { keys(Qt::Key_End, 1, Qt::ControlModifier); }},
        {"the file's order again", [&] { ClickTitle(view, FileColumns(file.sheets[0])); }},
    };
    for (const auto& [when, move] : moves) {
      move();
      ExpectPanesAligned(view, file.sheets[0], when);
      // A failed check inside a helper returns from the helper alone, so the loop has to ask
      // before going on.
      if (QTest::currentTestFailed()) return;
    }
  }

  void FindGoesThroughBothSheets_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("wanted");  // as the file has it
    QTest::newRow("a direction on both sheets, in capitals") << "РЖЕВ" << "Ржев";
    QTest::newRow("е for ё") << "волочек" << "Волочёк";
    QTest::newRow("part of an LTG") << "-10-2" << "-10-2";
    QTest::newRow("nothing") << "Лондон" << "Лондон";
  }
  // Lists the matching links from the file first, then walks the window's find through them,
  // forwards past the end and one step back.
  void FindGoesThroughBothSheets() {
    QFETCH(QString, typed);
    QFETCH(QString, wanted);
    const testing_xlsx::Dump file = Cli({"convert", kPrintout, kJournal}, "cli.xlsx");
    struct Place {
      int sheet, row;
      bool operator==(const Place&) const = default;
    };
    // Sheet by sheet and row by row, the order in which find should visit them. A link matching in
    // both its first two columns is entered once, as one stop.
    std::vector<Place> expected;
    for (int s = 0; s < 2; ++s)
      for (const int row : FileLinkRows(file.sheets[size_t(s)]))
        if (FileText(file.sheets[size_t(s)], row, 1).contains(wanted) ||
            FileText(file.sheets[size_t(s)], row, 2).contains(wanted))
          expected.push_back({s, row});
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->SelectSheet(0);
    // Puts the current cell at the top left, so the first hit after typing is the first one in the
    // list.
    window->CurrentView()->setCurrentIndex(window->CurrentView()->model()->index(0, 0));
    QTest::keyClick(window->CurrentView(), Qt::Key_F, Qt::ControlModifier);
    auto* edit = window->findChild<QLineEdit*>();
    QVERIFY(edit->isVisible());
    // Each letter travels as the text of a key event, so Cyrillic needs no key code of its own.
    for (const QChar c : typed) QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    const int count = static_cast<int>(expected.size());
    // Leaves before the steps below, which would index an empty list and take a remainder by zero.
    if (count == 0) {
      QCOMPARE(window->FindStatus(), QStringLiteral("0 из 0"));
      return;
    }
    // The outer tabs hold the books, and a book's page is itself a tab widget with its sheets. The
    // row is turned into the file's, from 1, to match the list.
    const auto here = [&] {
      auto* books = window->findChild<QTabWidget*>();
      const int sheet = static_cast<QTabWidget*>(books->currentWidget())->currentIndex();
      return Place{sheet, FileRow(window->CurrentView(), window->CurrentView()->currentIndex().row()) + 1};
    };
    // Typing finds the first; Enter goes on round the book, Shift+Enter back.
    int at = 0;
    const auto expectAt = [&](const char* when) {
      QVERIFY2(here() == expected[size_t(at)], when);
      QCOMPARE(window->FindStatus(), QStringLiteral("%1 из %2").arg(at + 1).arg(count));
    };
    expectAt("typed");
    // As many Enters as hits lead back to the first: with 3 hits the place goes 1, 2, 0.
    for (int i = 0; i < count; ++i) {
      QTest::keyClick(edit, Qt::Key_Return);
      at = (at + 1) % count;
      expectAt("Enter");
    }
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    // Adding count before the remainder keeps the step back from going negative: from 0 with 3
    // hits it gives 2, the last.
    at = (at + count - 1) % count;
    expectAt("Shift+Enter");
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!edit->isVisible());
    QCOMPARE(window->FindStatus(), QString());
  }

  void TheFindHintIsTheSheets_data() {
    QTest::addColumn<bool>("result");  // the conversion's book, or a file opened as it is
    QTest::addColumn<int>("sheet");
    QTest::addColumn<QString>("hint");
    QTest::newRow("a result's sheet of links") << true << 0 << "направление или LTG";
    QTest::newRow("a result's empty sheet") << true << 2 << "текст в ячейках";
    QTest::newRow("a plain book") << false << 0 << "текст в ячейках";
  }
  // The field's hint depends on the kind of book and on the sheet, so a plain file is opened first
  // where the data asks for one; otherwise the conversion from Start is used.
  void TheFindHintIsTheSheets() {
    QFETCH(bool, result);
    QFETCH(int, sheet);
    QFETCH(QString, hint);
    if (!result) QVERIFY(window->OpenWorkbook(QString::fromStdString(kJournal)));
    window->SelectSheet(sheet);
    QCOMPARE(window->findChild<QLineEdit*>()->placeholderText(), hint);
  }
};

int main(int argc, char** argv) {
  FindTroubleTest test;
  return RunQtTest(argc, argv, test);
}

#include "FindTroubleTest.moc"
