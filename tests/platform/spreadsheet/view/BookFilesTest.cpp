// The workbook window's files: saving as the command line writes, a failed
// save, closing with an unsaved result, opening in the spreadsheet program.
#include "tests/support/SampleWindow.h"

// Drives a workbook window whose dialogs are answered from a script, then checks the file on disk,
// the window's title and modified mark, and the prompts' log. Qt Test runs init() before and
// cleanup() after each test function and each data row, so a saved file or a used answer doesn't
// carry over. Answers have to be queued in prompts before the window action that asks for them.
class BookFilesTest : public QObject, SampleWindow {
  Q_OBJECT

 private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  void SaveAsWritesWhatTheCommandLineWrites() {
    const QString path = QString::fromStdString(dir->File("gui.xlsx"));
    prompts->files = {path};
    QVERIFY(window->SaveAs());
    QCOMPARE(prompts->fileStarts.size(), 1);
    QVERIFY2(prompts->fileStarts[0].endsWith("/samples/" + PrintoutStem(kPrintout) + ".xlsx"),
             qPrintable(prompts->fileStarts[0]));
    // windowTitle() returns Qt's "[*]" placeholder as it is, so whether the mark shows is checked
    // through isWindowModified().
    QCOMPARE(window->windowTitle(), QStringLiteral("gui.xlsx[*]"));
    QVERIFY(!window->isWindowModified());
    ExpectSameTable(testing_xlsx::DumpXlsx(path.toStdString()), CliResult());
    // Save now writes to the same file without asking.
    QVERIFY(window->Save());
    QCOMPARE(prompts->fileStarts.size(), 1);
  }

  void AFailedSaveShowsTheReasonAndKeepsTheOldFile() {
    const std::string path = dir->File("old.xlsx");
    WriteBytes(path, "the old contents");
    prompts->files = {QString::fromStdString(path)};
    {
      // The inner block ends this object's life before the file is read back and compared.
      const testing_files::FileSizeLimit tiny(4096);
      QVERIFY(!window->SaveAs());
    }
    // A save that emptied the target before writing would lose these bytes when it failed.
    QCOMPARE(ReadBytes(path), std::string("the old contents"));
    QCOMPARE(prompts->log.size(), 2);
    QVERIFY2(prompts->log[1].startsWith("failure Книга не сохранена.") && prompts->log[1].contains("old.xlsx"),
             qPrintable(prompts->log[1]));
    QVERIFY(window->isWindowModified());
  }

  void ClosingWithAnUnsavedResultAsks_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("bookOpen");
    QTest::addColumn<bool>("saved");
    // Closing the window closes its workbooks, as closing them does in a spreadsheet program.
    QTest::newRow("Сохранить") << int(SaveAnswer::Save) << true << false << true;
    QTest::newRow("Не сохранять") << int(SaveAnswer::DontSave) << true << false << false;
    // Cancel is the one answer that keeps both the window and its book, and it writes nothing
    // although a file name is queued.
    QTest::newRow("Отмена") << int(SaveAnswer::Cancel) << false << true << false;
  }
  void ClosingWithAnUnsavedResultAsks() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, bookOpen);
    QFETCH(bool, saved);
    const QString path = QString::fromStdString(dir->File("kept.xlsx"));
    // The answer travels through the data table as an int and becomes the enum again here.
    prompts->saveAnswers = {SaveAnswer(answer)};
    prompts->files = {path};
    // close() returns false when the window refuses the close event.
    QCOMPARE(window->close(), closed);
    QCOMPARE(prompts->log.first(), QStringLiteral("ask Книга1"));
    QCOMPARE(window->isVisible(), !closed);
    QCOMPARE(BookOpen(), bookOpen);
    QCOMPARE(fs::exists(path.toStdString()), saved);
  }

  void OpeningInTheSpreadsheetProgramSavesFirst() {
    const QString path = QString::fromStdString(dir->File("opened.xlsx"));
    prompts->saveAnswers = {SaveAnswer::Save};
    prompts->files = {path};
    // The file must be saved and handed to the desktop even so; the missing program shows up as a
    // notice naming the path.
    prompts->desktopHasProgram = false;
    window->OpenInSpreadsheetProgram();
    QCOMPARE(prompts->openedWithDesktop, QStringList{path});
    QVERIFY(fs::exists(path.toStdString()));
    QVERIFY2(prompts->log.last().startsWith("notice На этом компьютере не задана программа"),
             qPrintable(prompts->log.last()));
    QVERIFY2(prompts->log.last().contains(path), qPrintable(prompts->log.last()));
  }
};

int main(int argc, char** argv) {
  BookFilesTest test;
  return RunQtTest(argc, argv, test);
}

#include "BookFilesTest.moc"
