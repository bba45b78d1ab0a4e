#pragma once
// The workbook window over a real conversion of the samples, as the window
// tests start from it: a result shown, its prompts answered by a script.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "tests/support/QtTestMain.h"
#include "tests/support/ScriptedDialogs.h"
#include "tasks/CommandFileTask.h"
#include "tasks/ConversionTask.h"
#include "excel/Excel_Class.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "results/ResultWindow.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/RunPcmac.h"
#include "tests/support/ScriptedPort.h"
#include "tests/support/TempDir.h"
#include "tests/support/XlsxDump.h"
#include "tests/support/WindowChecks.h"
#include "platform/text/A1.h"

namespace fs = std::filesystem;
using spreadsheet::view::SaveAnswer;

inline const std::string kPrintout = PCMAC_SOURCE_DIR "/samples/printout.txt";
inline const std::string kJournal = PCMAC_SOURCE_DIR "/samples/journal.xlsx";

// Data rows of a saved sheet as the toggle should see them: whether each has
// a counter that is not 0, and whether it has "err".
struct Expected {
  int links = 0, alarmed = 0, failed = 0, kept = 0;
};
inline Expected Classify(const testing_xlsx::DumpedSheet& sheet) {
  std::map<int, std::pair<bool, bool>> rows;
  for (const auto& [at, cell] : sheet.cells) {
    const testing_xlsx::CellPlace& place = sheet.places.at(at);
    if (place.row < 4 || place.empty) continue;
    auto& [alarmed, failed] = rows[place.row];
    if (cell.value == "err") failed = true;
    else if (place.column >= 3 && cell.value != "0") alarmed = true;
  }
  Expected e;
  for (const auto& [row, state] : rows) {
    ++e.links;
    e.alarmed += state.first;
    e.failed += state.second;
    e.kept += state.first || state.second;
  }
  return e;
}

// A menu's items as it lists them, "-" for a separator.
inline QStringList MenuItems(const QMenu* menu) {
  QStringList items;
  for (const QAction* item : menu->actions()) items << (item->isSeparator() ? "-" : item->text());
  return items;
}

// What every test of the group starts from and leaves behind.
struct SampleWindow {
  std::unique_ptr<TempDir> dir;
  std::unique_ptr<ScriptedDialogs> prompts;
  std::shared_ptr<spreadsheet::Application> app;
  std::unique_ptr<results::ResultWindow> window;

  // What pcmac convert writes for the samples, read back by openpyxl.
  testing_xlsx::Dump CliResult() { return CliDump(*dir, {"convert", kPrintout, kJournal}, "cli.xlsx"); }

  void ExpectSameTable(const testing_xlsx::Dump& a, const testing_xlsx::Dump& b) {
    QCOMPARE(a.sheets.size(), b.sheets.size());
    for (size_t s = 0; s < a.sheets.size(); ++s) {
      QVERIFY2(a.sheets[s].cells == b.sheets[s].cells, a.sheets[s].name.c_str());
      QCOMPARE(a.sheets[s].freeze, b.sheets[s].freeze);
    }
  }

  bool BookOpen() {
    return app->Read([](const spreadsheet::AppView& view) { return view.BookCount() == 1; });
  }

  void Start() {
    dir = std::make_unique<TempDir>();
    prompts = std::make_unique<ScriptedDialogs>();
    ScriptedPort port;
    ResultSteps steps(kPrintout, kJournal);
    QVERIFY(RunConversionTask(port, steps, dir->File("report.AAG")));
    QCOMPARE(automation::HeldRunning().size(), size_t{1});
    app = std::static_pointer_cast<spreadsheet::Application>(automation::HeldRunning().back());
    window = std::make_unique<results::ResultWindow>(app, *prompts, *prompts);
    window->Show(*steps.result);
  }

  void Stop() {
    window.reset();
    app.reset();
    for (const automation::ObjectPtr& held : automation::HeldRunning())
      automation::Call(automation::Value(held), "Quit");
  }
};
