// The table moves as a spreadsheet program's does beside frozen panes:
// whatever scrolls it, a whole column starts at the frozen columns' edge and
// a whole row under the frozen titles, and the panes stay beside their rows
// and columns, on a made table and on a real result.
#include "tests/platform/spreadsheet/view/ScrollChecks.h"

class ScrollTest : public QObject {
  Q_OBJECT

 private slots:
  void WholeColumnsAndRowsBesideThePanes_data() {
    QTest::addColumn<int>("move");
    for (size_t i = 0; i < Moves().size(); ++i) QTest::newRow(Moves()[i].name) << static_cast<int>(i);
  }
  void WholeColumnsAndRowsBesideThePanes() {
    QFETCH(int, move);
    Table table;
    ExpectWholeBesidePanes(table.view, "as opened");
    if (QTest::currentTestFailed()) return;
    Moves()[static_cast<size_t>(move)].run(table);
    if (QTest::currentTestFailed()) return;
    ExpectWholeBesidePanes(table.view, Moves()[static_cast<size_t>(move)].name);
  }

  // A real result in the workbook window: the conversion of a generated
  // printout, scrolled by the user's ways and by find.
  void WholeColumnsOnARealResult() {
    const TempDir dir;
    const Generated data = Generate(dir, kLinks);
    ScriptedPort port;
    GivenFiles steps(data.printout, data.journal);
    QVERIFY(RunConversionTask(port, steps, dir.File("report.AAG")));
    const testing_xlsx::Dump file = CliDump(dir, {"convert", data.printout, data.journal}, "cli.xlsx");
    ScriptedDialogs prompts;
    {
      const auto app = std::static_pointer_cast<spreadsheet::Application>(automation::HeldRunning().back());
      spreadsheet::view::WorkbookWindow window(app, prompts);
      window.ShowWorkbooks();
      window.resize(700, 420);
      window.SelectSheet(0);
      FrozenTableView* view = window.CurrentView();
      const QAbstractItemModel* model = view->model();
      const QString lastLink = model->index(model->rowCount() - 1, 1).data().toString();
      const QString lastTitle = model->index(2, model->columnCount() - 2).data().toString();
      const auto keys = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(view, key, modifiers);
      };
      const std::vector<std::pair<const char*, std::function<void()>>> moves = {
          {"Ctrl+End", [&] { keys(Qt::Key_End, Qt::ControlModifier); }},
          {"Ctrl+Home", [&] { keys(Qt::Key_Home, Qt::ControlModifier); }},
          {"Right x 9", [&] { for (int i = 0; i < 9; ++i) keys(Qt::Key_Right); }},
          {"PageDown", [&] { keys(Qt::Key_PageDown); }},
          {"Shift+wheel", [&] { Wheel(view->viewport(), {0, -120}, Qt::ShiftModifier); }},
          {"the wheel", [&] { Wheel(view->viewport(), {0, -360}); }},
          {"the window resized", [&] { window.resize(930, 610); }},
          {"find the last link", [&] { window.Find(lastLink); }},
          {"find the last title", [&] { window.Find(lastTitle); }},
      };
      for (const auto& [when, move] : moves) {
        move();
        ExpectWholeBesidePanes(*view, when);
        ExpectPanesAligned(view, file.sheets[0], when);
        if (QTest::currentTestFailed()) break;
      }
    }
    for (const automation::ObjectPtr& held : automation::HeldRunning())
      automation::Call(automation::Value(held), "Quit");
  }
};

int main(int argc, char** argv) {
  ScrollTest test;
  return RunQtTest(argc, argv, test);
}

#include "ScrollTest.moc"
