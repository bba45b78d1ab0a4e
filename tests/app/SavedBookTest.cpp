// The book the desktop program saves ("Сохранить как" in its window) against
// the one `pcmac convert` writes from the same files: sheets by name, panes
// and cells. A later conversion in the same run goes into the application
// that the first one set to make books of two sheets.
#include "tests/app/DesktopFixture.h"

class SavedBookTest : public QObject, DesktopFixture {
  Q_OBJECT

  std::vector<std::string> SheetNames(const testing_xlsx::Dump& dump) {
    std::vector<std::string> names;
    for (const auto& sheet : dump.sheets) names.push_back(sheet.name);
    return names;
  }

  // Saves the window's current book as the user does, and dumps it.
  testing_xlsx::Dump SavedByTheWindow(const std::string& name) {
    const std::string path = dir->File(name);
    dialogs->files = {QString::fromStdString(path)};
    [&] { QVERIFY(form1->GetResultWindow()->SaveAs()); }();
    return testing_xlsx::DumpXlsx(path);
  }

 private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  void TheSavedBookIsTheCommandLinesSheetForSheet() {
    const ProgramRun cli = RunPcmac(*dir, {"convert", kPrintout.toStdString(), kJournal.toStdString(),
                                           dir->File("cli.xlsx"), "--report", dir->File("cli.AAG")});
    QCOMPARE(cli.status, 0);
    const testing_xlsx::Dump expected = testing_xlsx::DumpXlsx(dir->File("cli.xlsx"));
    QCOMPARE(SheetNames(expected), (std::vector<std::string>{"Лист1", "Лист2", "Лист3"}));

    form1->show();
    for (const char* run : {"first", "second"}) {
      const bool first = std::string(run) == "first";
      dialogs->files = {kPrintout, kJournal};
      RunConversion();
      QTRY_VERIFY(form1->GetResultWindow() && form1->GetResultWindow()->isVisible());
      QTRY_COMPARE(form1->GetResultWindow()->BookCount(), first ? 1 : 2);
      const testing_xlsx::Dump saved = SavedByTheWindow(std::string(run) + ".xlsx");
      // The second book has the first two sheets only.
      std::vector<std::string> names = SheetNames(expected);
      if (!first) names.pop_back();
      QCOMPARE(SheetNames(saved), names);
      for (size_t s = 0; s < saved.sheets.size(); ++s) {
        QVERIFY2(saved.sheets[s].cells == expected.sheets[s].cells, run);
        QCOMPARE(saved.sheets[s].freeze, expected.sheets[s].freeze);
      }
    }
  }
};

int main(int argc, char** argv) {
  SavedBookTest test;
  return RunQtTest(argc, argv, test);
}

#include "SavedBookTest.moc"
