// The desktop program's runs on the offscreen platform: both tasks end to end
// with the real engine and sample files, and what the window shows after each
// kind of ending. Boxes and dialogs are answered by a script; the tests follow
// the order of events, not the clock.
#include "tests/app/DesktopFixture.h"

// QObject has to stay the first base, as moc requires. The fixture is a private base, since a
// class inherits privately by default.
class AppTest : public QObject, DesktopFixture {
  Q_OBJECT

 private slots:
  // Qt Test calls init before each test function and again before each data row, with cleanup
  // after it, so a test does not inherit the dialogs or windows of the one before.
  void init() { Start(); }
  void cleanup() { Stop(); }

  void FullConversionOnTheSamples() {
    dialogs->files = {kPrintout, kJournal};
    Memo()->setPlainText("before");
    // Connected before the run, so that no step of the bar is missed.
    QSignalSpy stepped(Bar(), &QProgressBar::valueChanged);
    RunConversion();
    QCOMPARE(dialogs->log, PromptLog());
    // The journal's dialog opened on the printout, the file chosen last.
    QCOMPARE(dialogs->fileStarts, (QStringList{QString(), kPrintout}));
    QCOMPARE(Canvas()->DrawnText(), QStringLiteral("ПРОЦЕСС ЗАВЕРШЕН"));
    QCOMPARE(Bar()->Tag.load(), 1);
    QVERIFY(!stepped.isEmpty());
    // Polls through the event loop, because the window need not be visible yet when RunConversion
    // returns.
    QTRY_VERIFY(form1->GetResultWindow() && form1->GetResultWindow()->isVisible());

    // The same table and report line as the command line's.
    const ProgramRun cli = RunPcmac(*dir, {"convert", kPrintout.toStdString(), kJournal.toStdString(),
                                           dir->File("cli.xlsx"), "--report", dir->File("cli.AAG")});
    QCOMPARE(cli.status, 0);
    // The memo's text has no final line break, while the command line's output ends with one.
    QCOMPARE(Memo()->toPlainText() + "\n", QString::fromStdString(cli.out));
    const automation::Value app = ShownApplication();
    QVERIFY(app.IsObject());
    QVERIFY(Read(app, "Visible").AsBool());
    // Saving the shown workbook lets both results be read back by the same dump and compared sheet
    // by sheet.
    automation::CallWithText(Read(app, "ActiveWorkbook"), "SaveAs", dir->File("gui.xlsx"));
    const auto gui = testing_xlsx::DumpXlsx(dir->File("gui.xlsx"));
    const auto expected = testing_xlsx::DumpXlsx(dir->File("cli.xlsx"));
    // A failed QCOMPARE leaves the test, so the loop below can index both lists by one count.
    QCOMPARE(gui.sheets.size(), expected.sheets.size());
    for (size_t s = 0; s < gui.sheets.size(); ++s) {
      QVERIFY(gui.sheets[s].cells == expected.sheets[s].cells);
      QCOMPARE(gui.sheets[s].freeze, expected.sheets[s].freeze);
    }
  }

  void ASecondConversionGoesIntoTheShownApplication() {
    dialogs->files = {kPrintout, kJournal};
    RunConversion();
    QTRY_VERIFY(form1->GetResultWindow() && form1->GetResultWindow()->isVisible());
    // The window knows what the result was made from: the comparison and the
    // missing links are offered for it.
    for (const QString& wanted : {QStringLiteral("Недостающие тракты"), QStringLiteral("Сравнить с распечаткой...")}) {
      QAction* action = nullptr;
      // An action's text can carry an ampersand for its shortcut key, which is removed before the
      // names are compared.
      for (QAction* candidate : form1->GetResultWindow()->findChildren<QAction*>())
        if (QString(candidate->text()).remove(QLatin1Char('&')) == wanted) action = candidate;
      QVERIFY2(action && action->isEnabled(), qPrintable(wanted));
    }
    const automation::Value first = ShownApplication();
    const QString report = Memo()->toPlainText();
    // Cleared so that the next comparison sees the second run's prompts alone.
    dialogs->log.clear();
    dialogs->files = {kPrintout, kJournal};
    RunConversion();
    QCOMPARE(dialogs->log, PromptLog());
    QCOMPARE(Memo()->toPlainText(), report);
    // One application is still held, and it is the same object as before: the second run joined it
    // instead of leaving another beside it.
    QCOMPARE(automation::HeldRunning().size(), size_t{1});
    QVERIFY(ShownApplication().AsObject() == first.AsObject());
    // Its book beside the first, in the same window; the journal is closed.
    QTRY_COMPARE(form1->GetResultWindow()->BookCount(), 2);
    const automation::Value books = Read(first, "WorkBooks");
    // Two tables and nothing else; a journal left open would make the count three.
    QCOMPARE(Read(books, "Count").AsInt(), 2);
    automation::CallWithText(automation::ReadByInt(books, "Item", 1), "SaveAs", dir->File("first.xlsx"));
    automation::CallWithText(automation::ReadByInt(books, "Item", 2), "SaveAs", dir->File("second.xlsx"));
    const auto one = testing_xlsx::DumpXlsx(dir->File("first.xlsx"));
    const auto two = testing_xlsx::DumpXlsx(dir->File("second.xlsx"));
    // The table's two sheets alike; the application now makes books of two
    // sheets, as StartExcel left it.
    QCOMPARE(two.sheets.size(), size_t{2});
    for (size_t s = 0; s < 2; ++s) QVERIFY(two.sheets[s].cells == one.sheets[s].cells);
  }

  void APrintoutWithoutTheJournalsLinksIsNamedInANotice_data() {
    QTest::addColumn<QString>("printout");
    QTest::addColumn<int>("linksPrinted");  // of the journal's six
    QTest::addColumn<bool>("notice");
    QTest::newRow("the journal picked as the printout") << "journal" << 0 << true;
    QTest::newRow("an empty file") << "empty" << 0 << true;
    QTest::newRow("a binary file") << "binary" << 0 << true;
    // The printout rows bracket the limit for six links: two printed links still bring the notice,
    // three no longer do.
    QTest::newRow("two of six links") << "printout" << 2 << true;
    QTest::newRow("three of six links") << "printout" << 3 << false;
    QTest::newRow("every link") << "printout" << 6 << false;
  }
  void APrintoutWithoutTheJournalsLinksIsNamedInANotice() {
    QFETCH(QString, printout);
    QFETCH(int, linksPrinted);
    QFETCH(bool, notice);
    std::vector<tApoint> links;
    for (int i = 0; i < 6; ++i) links.push_back(table_test::Record(i, 0));
    const QString journal = QString::fromStdString(WriteJournalOf(links, "журнал.xlsx"));
    // For the journal row this stays as it is, so the same file answers both prompts.
    QString file = journal;
    if (printout != "journal") {
      std::string bytes;
      // The empty row matches neither branch and writes no bytes. The binary bytes are the same on
      // each run: i * 7919 % 251 gives 0, 138, 25 and so on, passing through all 251 values, zero
      // among them, before it repeats.
      if (printout == "binary")
        for (int i = 0; i < 4096; ++i) bytes += char(i * 7919 % 251);
      else if (printout == "printout")
        bytes = convert_test::PrintoutText({links.begin(), links.begin() + linksPrinted});
      file = QString::fromStdString(dir->File("распечатка." + printout.toStdString()));
      WriteBytes(file.toStdString(), bytes);
    }
    // With this box unticked the run does not open Form2, which is why the expected log below
    // starts one entry later.
    form2->CheckBox(1)->setChecked(false);
    dialogs->files = {file, journal};
    RunConversion();
    // The table and the report as ever, then the notice, in the command
    // line's words.
    QTRY_VERIFY(form1->GetResultWindow() && form1->GetResultWindow()->isVisible());
    QCOMPARE(Canvas()->DrawnText(), QStringLiteral("ПРОЦЕСС ЗАВЕРШЕН"));
    QVERIFY(Memo()->toPlainText().startsWith("В команднике не хватает "));
    // The expected words come from a command line run over the same two files, so the two front
    // ends cannot drift apart unnoticed.
    const QString warning = CliWarning(*dir, file, journal);
    // Drops the leading Form2 entry from the usual log.
    QStringList expected = PromptLog().mid(1);
    if (notice) {
      QVERIFY2(warning.contains(file), qPrintable(warning));
      // A logged box reads text, title and icon, parted by bars: the notice has an empty title and
      // no icon.
      expected << "box " + warning + "||none";
    } else {
      QCOMPARE(warning, QString());
    }
    QCOMPARE(dialogs->log, expected);
  }

  void ACancelledPromptEndsTheRunLeavingNothing_data() {
    QTest::addColumn<QString>("cancelAt");
    // How many prompts get a file before the cancelled one: none for the printout, one for the
    // journal.
    QTest::addColumn<int>("answers");
    QTest::newRow("printout") << "printout" << 0;
    QTest::newRow("journal") << "journal" << 1;
  }
  void ACancelledPromptEndsTheRunLeavingNothing() {
    QFETCH(QString, cancelAt);
    QFETCH(int, answers);
    // A file prompt that finds the queue empty is answered as cancelled, so one queued file
    // carries the run just as far as the journal.
    if (answers > 0) dialogs->files = {kPrintout};
    Memo()->setPlainText("the last run's line");
    RunConversion();
    QCOMPARE(dialogs->log, PromptLog(cancelAt));
    ExpectNothingLeft();
    QVERIFY(!ShownApplication().IsObject());
  }

  void WithoutCheckBox1TheDialogIsSkippedAndUntickedColumnsLeaveTheTable() {
    form2->CheckBox(1)->setChecked(false);
    // Of boxes 2 to 44 only the first and the last stay ticked.
    for (int box = 2; box <= 44; ++box) form2->CheckBox(box)->setChecked(box == 2 || box == 44);
    dialogs->files = {kPrintout, kJournal};
    RunConversion();
    QVERIFY(!dialogs->log.contains("modal Form2"));
    const automation::Value sheet = ReadByInt(Read(ShownApplication(), "ActiveWorkbook"), "WorkSheets", 1);
    QStringList header;
    // Five cells are read for four titles; the empty fifth shows that no unticked column follows
    // them.
    for (int column = 1; column <= 5; ++column)
      header << QString::fromStdString(Read(ReadByInts(sheet, "Cells", 3, column), "Value").ToText());
    QCOMPARE(header, (QStringList{"Направление", "LTG", "12-50MS", "COUNTER VALUE", ""}));
  }

  void WithoutTheApplicationBothFailuresAreShownAndTheRunGoesOn() {
    // Takes the application's factory away, so that creating one fails, and keeps the old one to
    // put back.
    const automation::Factory installed = automation::RegisterProgId(spreadsheet::kProgId, nullptr);
    RunConversion();
    // Put back before the first check, because a failed check returns at once and would leave
    // later tests without the application.
    automation::RegisterProgId(spreadsheet::kProgId, installed);
    // After the two error boxes the run still asks for the printout, and it ends there because no
    // file is queued.
    QCOMPARE(dialogs->log,
             (QStringList{"modal Form2",
                          "box Невозможно открыть Microsoft Excel! Возможно этого приложения на "
                          "компьютере не установлено.|Ошибка|error",
                          "box Ошибка открытия книги Microsoft Excel!|Ошибка|error",
                          "box Путь к текстовому файлу||none", "open cancelled",
                          "box Полный гамбит1||none"}));
    ExpectNothingLeft();
  }

  void AnErrorInsideAStepIsShownAndTheProgramStillCloses() {
    const QString missing = QString::fromStdString(dir->File("missing.txt"));
    // The file was never created, so the failure comes from reading the printout, after the prompt
    // was answered.
    dialogs->files = {missing};
    Memo()->setPlainText("the last run's line");
    RunConversion();
    QCOMPARE(dialogs->log.size(), 4);
    const QString error = dialogs->log.last();
    QVERIFY2(error.startsWith("error ") && error.contains(missing) && error.endsWith('.'), qPrintable(error));
    ExpectNothingLeft();
    // close() returns false when a window refuses to close, so this shows that the failed run does
    // not hold the program open.
    form1->show();
    QVERIFY(form1->close());
  }

  void AJournalCellThatIsNoNumberIsNamedInTheErrorBox_data() {
    // The number picks the choice on the form: 0 for the conversion, 1 for the command file.
    QTest::addColumn<int>("task");
    QTest::newRow("conversion") << 0;
    QTest::newRow("command file") << 1;
  }
  void AJournalCellThatIsNoNumberIsNamedInTheErrorBox() {
    QFETCH(int, task);
    // Row 4's second number is a word.
    const std::string journal = dir->File("журнал.csv");
    // A title row and a heading row come first, so the faulty line is row 4 and its second cell is
    // B4.
    WriteBytes(journal, "Журнал\r\nLTG1;LTG2;PDC;Направление\r\n11;1;3;Тверь\r\n12;два;6;Клин\r\n");
    const ProgramRun cli = RunPcmac(*dir, {"commands", journal, dir->File("cli.txt")});
    QCOMPARE(cli.status, 1);
    const QString cliErr = QString::fromStdString(cli.err);
    Choice(task)->setChecked(true);
    form2->CheckBox(1)->setChecked(false);
    // The conversion asks for a printout before the journal, the command file task for the journal
    // at once.
    dialogs->files = task == 0 ? std::deque<QString>{kPrintout, QString::fromStdString(journal)}
                               : std::deque<QString>{QString::fromStdString(journal)};
    if (task == 0)
      RunConversion();
    else
      form1->BitBtn1Click();
    // The specified message first, then a note naming the journal and the
    // cell that the command line names too, before the same words.
    const QString error = dialogs->log.last();
    QVERIFY2(error.startsWith("error 'два' is not a valid integer value.\n\n"), qPrintable(error));
    // Everything after the first blank line, which leaves the message itself out of the search for
    // the file and the cell.
    const QString note = error.section("\n\n", 1);
    QVERIFY2(note.contains(QString::fromStdString(journal)) && note.contains("B4"), qPrintable(note));
    // The command line puts the same facts the other way round: the place first, the conversion's
    // message last in brackets.
    QVERIFY2(cliErr.contains(QString::fromStdString("«" + journal + "», ячейка B4: второй номер LTG")) &&
                 cliErr.endsWith("\n  ('два' is not a valid integer value)\n"),
             qPrintable(cliErr));
  }

  void TheCommandFileTaskEndToEnd() {
    Choice(1)->setChecked(true);
    // The journal is copied into the test's directory because the save dialog suggests a file
    // beside it.
    const std::string copy = dir->File("journal.xlsx");
    fs::copy_file(kJournal.toStdString(), copy);
    const QString out = QString::fromStdString(dir->File("commands.cmd"));
    // The open and the save dialog draw on the same queue, so the journal comes first and the
    // output second.
    dialogs->files = {QString::fromStdString(copy), out};
    Memo()->setPlainText("the last run's line");
    form1->BitBtn1Click();
    QCOMPARE(dialogs->log, (QStringList{"box Путь к журналу кроссировок||none", "open", "save"}));
    // The save dialog suggests the journal's name, beside it.
    QCOMPARE(dialogs->fileStarts.last(), QString::fromStdString(dir->File("journal.txt")));
    const ProgramRun cli = RunPcmac(*dir, {"commands", copy, dir->File("cli.txt")});
    QCOMPARE(cli.status, 0);
    // Compared byte for byte, so encoding and line ends have to agree as well.
    QCOMPARE(ReadBytes(out.toStdString()), ReadBytes(dir->File("cli.txt")));
    // The memo says what was written: the path and one command per journal row.
    const QStringList lines = Memo()->toPlainText().split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[1], out);
    // Counts the commands in the written file itself, to check the number that ends the memo's
    // last line.
    const int commands = QString::fromStdString(ReadBytes(out.toStdString())).count("<DISPPCMAC:");
    QVERIFY(lines[2].endsWith(": " + QString::number(commands)));
    // Without this an empty file and a reported count of 0 would agree and pass.
    QVERIFY(commands > 0);
    QVERIFY(!form1->ConversionRunning());
  }

  void TheCommandFileTaskCancelledStartsNoApplication() {
    // Set up before the button is pressed, so that an application made at any point of the run is
    // counted.
    CountedApplications applications;
    Choice(1)->setChecked(true);
    // No file is queued, so the journal prompt is cancelled.
    form1->BitBtn1Click();
    QCOMPARE(dialogs->log, (QStringList{"box Путь к журналу кроссировок||none", "open cancelled"}));
    QCOMPARE(applications.made, 0);
    // The cancelled run must not leave a file in the test's directory either.
    QVERIFY(dir->Entries().empty());
  }
};

int main(int argc, char** argv) {
  AppTest test;
  return RunQtTest(argc, argv, test);
}

#include "AppTest.moc"
