#pragma once
// What the tests of the engineer's tools share: a saved file read back as the
// window should show it, sorted, filtered or printed, and a window that
// shows a conversion of the samples.
#include <QApplication>
#include <QClipboard>
#include <QCollator>
#include <QHeaderView>
#include <QImage>
#include <QLineSeries>
#include <QChart>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QWheelEvent>
#include <QtTest>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "tests/support/QtTestMain.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowChecks.h"
#include "tasks/ConversionTask.h"
#include "platform/automation/Apartment.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "results/MissingLinksDialog.h"
#include "results/Viewer.h"
#include "results/ResultWindow.h"
#include "results/TrendChart.h"
#include "tests/support/RunPcmac.h"
#include "tests/support/ScriptedPort.h"
#include "tests/support/TempDir.h"
#include "tests/support/XlsxDump.h"

namespace fs = std::filesystem;
using results::ResultSource;
using WorkbookWindow = results::ResultWindow;

inline const std::string kPrintout = PCMAC_SOURCE_DIR "/samples/printout.txt";
inline const std::string kJournal = PCMAC_SOURCE_DIR "/samples/journal.xlsx";

// The link rows of a saved sheet (from 1), in the file's order.
inline std::vector<int> FileLinkRows(const testing_xlsx::DumpedSheet& sheet, int firstRow = 4) {
  std::set<int> rows;
  for (const auto& [at, place] : sheet.places)
    if (place.row >= firstRow && !place.empty) rows.insert(place.row);
  return {rows.begin(), rows.end()};
}

// A whole number written in a cell of the file, or nothing.
inline std::optional<long long> FileNumber(const QString& text) {
  bool ok = false;
  const long long number = text.toLongLong(&ok);
  return ok ? std::optional<long long>(number) : std::nullopt;
}

// A link's counters added up as the file holds them, "err" and other texts as 0.
inline long long FileSum(const testing_xlsx::DumpedSheet& sheet, int row) {
  long long sum = 0;
  for (int column = 3; column <= FileColumns(sheet); ++column)
    sum += FileNumber(FileText(sheet, row, column)).value_or(0);
  return sum;
}

// Whether the file shows an alarm in a link's row: a counter that is not 0,
// or one above 0 where an alarm is a rise; "err" anywhere counts too.
inline bool FileAlarm(const testing_xlsx::DumpedSheet& sheet, int row, bool rise) {
  for (int column = 1; column <= FileColumns(sheet); ++column) {
    const QString text = FileText(sheet, row, column);
    if (text == "err") return true;
    if (column < 3 || text.isEmpty()) continue;
    if (rise ? FileNumber(text).value_or(0) > 0 : text != "0") return true;
  }
  return false;
}

// The file's rows (from 1) that the view shows, in its order.
inline std::vector<int> ShownFileRows(const QTableView* view) {
  std::vector<int> rows;
  for (int row = 0; row < view->model()->rowCount(); ++row) rows.push_back(FileRow(view, row) + 1);
  return rows;
}

// The order the links should take, sorted by a key the test reads from the
// file; keys in a later group stand last whichever way, ties keep the file's order.
struct RankedKey {
  int group = 0;  // 0 a value, 1 empty, 2 "err"
  std::vector<double> value;
};
using RowKey = std::function<RankedKey(int row)>;
inline std::vector<int> ExpectedOrder(std::vector<int> rows, const RowKey& key, bool descending) {
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    const RankedKey ka = key(a), kb = key(b);
    if (ka.group != kb.group) return ka.group < kb.group;
    return descending ? ka.value > kb.value : ka.value < kb.value;
  });
  return rows;
}

inline QAction* MenuAction(QMainWindow* window, const QString& text) {
  for (QAction* action : window->menuBar()->findChildren<QAction*>())
    if (action->text().remove('&') == text) return action;
  return nullptr;
}

// The text pdftotext finds on one page, in its layout.
inline QString PdfPageText(const TempDir& dir, const std::string& pdf, int page) {
  const ProgramRun run = RunProgram(dir, "/usr/bin/pdftotext",
                                    {"-layout", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"});
  if (run.status != 0) throw std::runtime_error("pdftotext: " + run.err);
  return QString::fromStdString(run.out);
}

// pdfinfo's value of a field ("Pages", "Page size").
inline QString PdfInfo(const TempDir& dir, const std::string& pdf, const QString& field) {
  const ProgramRun run = RunProgram(dir, "/usr/bin/pdfinfo", {pdf});
  if (run.status != 0) throw std::runtime_error("pdfinfo: " + run.err);
  for (const QString& line : QString::fromStdString(run.out).split('\n'))
    if (line.startsWith(field + ":")) return line.mid(field.size() + 1).trimmed();
  return {};
}

// The links of a page of the PDF, top down: the first "L1-L2-P" of each
// line, or "err" for the row of an unreadable block.
inline QStringList PdfLinks(const QString& page) {
  static const QRegularExpression link(QStringLiteral("(?:^|\\s)'?(\\d+-\\d+-\\d+)'?(?:\\s|$)"));
  static const QRegularExpression failed(QStringLiteral("^\\s*err\\s+err\\s"));
  QStringList links;
  for (const QString& line : page.split('\n')) {
    const QRegularExpressionMatch found = link.match(line);
    if (found.hasMatch()) links << found.captured(1);
    else if (failed.match(line).hasMatch()) links << QStringLiteral("err");
  }
  return links;
}

inline QString BareLink(const QString& text) {
  QString bare = text;
  return bare.remove('\'');
}

// Whether the window's current book shows each sheet of the file as it is:
// every text, bold and red, the names and the frozen panes; nothing more
// but the view's Σ.
inline void ExpectBookShowsFile(WorkbookWindow& window, const testing_xlsx::Dump& file) {
  // The sheet's tabs hold its table, or the table over its panel.
  QWidget* tabs = window.CurrentView();
  while (tabs && !qobject_cast<QTabWidget*>(tabs)) tabs = tabs->parentWidget();
  auto* sheets = static_cast<QTabWidget*>(tabs);
  QCOMPARE(sheets->count(), static_cast<int>(file.sheets.size()));
  for (size_t s = 0; s < file.sheets.size(); ++s) {
    const testing_xlsx::DumpedSheet& expected = file.sheets[s];
    window.SelectSheet(static_cast<int>(s));
    QCOMPARE(sheets->tabText(static_cast<int>(s)), QString::fromStdString(expected.name));
    // Through the sheet's lens: the look a file kept no fonts for is the lens's.
    const spreadsheet::view::SheetLens* lens = window.CurrentLens();
    const int sumColumn = window.CurrentFilter() ? window.CurrentFilter()->SumColumn() : -1;
    const spreadsheet::view::SheetModel* model = lens->GetSheetModel();
    for (const auto& [at, cell] : expected.cells) {
      const testing_xlsx::CellPlace& place = expected.places.at(at);
      const QModelIndex index = lens->mapFromSource(model->index(place.row - 1, place.column - 1));
      QVERIFY2(index.data().toString() == FileText(expected, place.row, place.column), at.c_str());
      QVERIFY2(index.data(Qt::FontRole).value<QFont>().bold() == cell.bold, at.c_str());
      const bool red = index.data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red);
      QVERIFY2(red == (place.paletteIndex == 3), at.c_str());
    }
    for (int row = 0; row < model->rowCount(); ++row)
      for (int column = 0; column < model->columnCount(); ++column)
        if (column != sumColumn && !model->Text(row, column).isEmpty())
          QVERIFY2(model->Text(row, column) == FileText(expected, row + 1, column + 1),
                   qPrintable(QStringLiteral("%1 %2:%3").arg(QString::fromStdString(expected.name)).arg(row).arg(column)));
    const auto* view = window.CurrentView();
    const QString freeze = view->FrozenRows() ? QString::fromStdString(text::FormatA1(view->FrozenRows() + 1,
                                                                                      view->FrozenColumns() + 1))
                                              : QStringLiteral("-");
    QCOMPARE(freeze, QString::fromStdString(expected.freeze));
  }
}

// Whether the alarm-only view of a sheet keeps the titles and exactly the
// links the file shows an alarm in.
inline void ExpectAlarmsKept(WorkbookWindow& window, const testing_xlsx::DumpedSheet& sheet, bool rise) {
  std::vector<int> expected = {1, 2, 3};
  int quiet = 0;
  for (const int row : FileLinkRows(sheet)) {
    if (FileAlarm(sheet, row, rise)) expected.push_back(row);
    else ++quiet;
  }
  QVERIFY(quiet > 0);
  QCOMPARE(ShownFileRows(window.CurrentView()), expected);
}

// What every test of the group starts from and leaves behind.
struct ResultFixture {
  std::unique_ptr<TempDir> dir;
  std::unique_ptr<ScriptedDialogs> prompts;
  std::shared_ptr<spreadsheet::Application> app;
  std::unique_ptr<WorkbookWindow> window;

  testing_xlsx::Dump Cli(std::vector<std::string> args, const std::string& out) {
    return CliDump(*dir, std::move(args), out);
  }

  // A conversion shown in the window as a result of this run.
  void ShowResult(const std::string& printout, const std::string& journal, const ColumnSelections& columns) {
    ScriptedPort port;
    port.columns = columns;
    ResultSteps steps(printout, journal);
    QVERIFY(RunConversionTask(port, steps, dir->File("report.AAG")));
    window->Show(*steps.result);
  }

  size_t OpenBooks() const {
    return app->Read([](const spreadsheet::AppView& view) { return view.BookCount(); });
  }

  static ColumnSelections Columns(std::initializer_list<int> boxes) {
    ColumnSelections selected{};
    for (const int box : boxes) selected[static_cast<size_t>(box - 2)] = true;
    return selected;
  }

  void Start() {
    dir = std::make_unique<TempDir>();
    prompts = std::make_unique<ScriptedDialogs>();
    window = nullptr;
    ScriptedPort port;
    ResultSteps steps(kPrintout, kJournal);
    QVERIFY(RunConversionTask(port, steps, dir->File("report.AAG")));
    app = std::static_pointer_cast<spreadsheet::Application>(automation::HeldRunning().back());
    window = std::make_unique<WorkbookWindow>(app, *prompts, *prompts);
    window->Show(*steps.result);
    window->resize(900, 600);
  }

  void Stop() {
    window.reset();
    app.reset();
    for (const automation::ObjectPtr& held : automation::HeldRunning())
      automation::Call(automation::Value(held), "Quit");
  }
};
