#pragma once
// What the window tests share: a saved file's cells as the command line
// wrote them, generated inputs, and whether the frozen panes stay beside
// the rows and columns they belong to.
#include <QAbstractProxyModel>
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <QtTest>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/spreadsheet/view/FrozenTableView.h"
#include "tasks/ConversionTask.h"
#include "platform/text/A1.h"
#include "tests/support/RunPcmac.h"
#include "tests/support/TempDir.h"
#include "tests/support/XlsxDump.h"

// What a pcmac subcommand writes into OUT, which is added to its arguments
// (with "--report OUT.AAG" for convert), read back by openpyxl; throws with
// what the program said when it fails.
inline testing_xlsx::Dump CliDump(const TempDir& dir, std::vector<std::string> args, const std::string& out) {
  args.push_back(dir.File(out));
  if (args.front() == "convert") args.insert(args.end(), {"--report", dir.File(out + ".AAG")});
  const ProgramRun run = RunPcmac(dir, args);
  if (run.status != 0) throw std::runtime_error(run.err);
  return testing_xlsx::DumpXlsx(dir.File(out));
}

// The text of a cell in a dumped sheet, "" when nothing is stored there.
inline QString FileText(const testing_xlsx::DumpedSheet& sheet, int row, int column) {
  const std::string at = text::FormatA1(row, column);
  const auto cell = sheet.cells.find(at);
  if (cell == sheet.cells.end() || sheet.places.at(at).empty) return {};
  return QString::fromStdString(cell->second.value);
}

// The last column of a dumped sheet that holds a cell, from 1.
inline int FileColumns(const testing_xlsx::DumpedSheet& sheet) {
  int columns = 0;
  for (const auto& [at, place] : sheet.places) columns = std::max(columns, place.column);
  return columns;
}

// A printout as a suggested file name tells it: its name without the
// extension, a dash and the day the file was written.
inline QString PrintoutStem(const std::string& printout) {
  const QFileInfo file(QString::fromStdString(printout));
  return file.completeBaseName() + "-" + file.lastModified().date().toString(Qt::ISODate);
}

// A printout and a journal of `links` links, made by the benchmarks'
// generator, and the same exchange's next printout.
struct Generated {
  std::string printout, journal, later;
};
inline Generated Generate(const TempDir& dir, int links) {
  const std::string folder = dir.File("generated" + std::to_string(links));
  const ProgramRun run = RunProgram(dir, PCMAC_BENCH_GEN, {std::to_string(links), folder});
  if (run.status != 0) throw std::runtime_error(run.err);
  return {folder + "/printout.txt", folder + "/journal.xlsx", folder + "/printout-later.txt"};
}

// The file's row (from 0) of a row of the view: sorting and the alarm-only
// view move rows, never the file's.
inline int FileRow(const QTableView* view, int row) {
  const auto* proxy = qobject_cast<const QAbstractProxyModel*>(view->model());
  return proxy ? proxy->mapToSource(proxy->index(row, 0)).row() : row;
}

// Whether every row the frozen columns show beside the scrolled cells is the
// row of those cells, and every title over a column is that column's, as
// the file has them; the view's "Σ" stands right of the file's columns.
inline void ExpectPanesAligned(spreadsheet::view::FrozenTableView* view, const testing_xlsx::DumpedSheet& file,
                               const char* when) {
  QApplication::processEvents();
  QTableView* left = view->FrozenColumnsView();
  QTableView* top = view->FrozenRowsView();
  const QRect port = view->viewport()->rect();
  int rows = 0, columns = 0;
  for (int y = top->height() + 1; y < port.height(); y += 5, ++rows) {
    const int row = view->rowAt(y);
    if (row < 0) break;
    QVERIFY2(left->rowAt(y) == row, when);
    const QModelIndex ltg = left->indexAt(QPoint(left->columnViewportPosition(1) + 2, y));
    QVERIFY2(ltg.data().toString() == FileText(file, FileRow(view, row) + 1, 2), when);
  }
  const int fileColumns = FileColumns(file);
  for (int x = left->width() + 1; x < port.width(); x += 9, ++columns) {
    const int column = view->columnAt(x);
    if (column < 0) break;
    QVERIFY2(top->columnAt(x) == column, when);
    const QModelIndex title = top->indexAt(QPoint(x, top->rowViewportPosition(2) + 2));
    const QString expected = column < fileColumns ? FileText(file, 3, column + 1) : QStringLiteral("Σ");
    QVERIFY2(title.data().toString() == expected, when);
  }
  QVERIFY2(rows > 10 && columns > 10, when);
}

// A click on a column's title where the user sees it: the frozen columns'
// titles belong to their pane.
inline void ClickTitle(spreadsheet::view::FrozenTableView* view, int column) {
  QTableView* owner = column < view->FrozenColumns() ? view->FrozenColumnsView() : view;
  if (owner == view) view->scrollTo(view->model()->index(view->FrozenRows(), column));
  QApplication::processEvents();
  QHeaderView* titles = owner->horizontalHeader();
  const QPoint at(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2, titles->height() / 2);
  QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, at);
}

// Two given files whose run hands its result over, as the desktop's worker does.
class ResultSteps : public GivenFiles {
 public:
  using GivenFiles::GivenFiles;
  void TableWritten(const Excel_Class&, const TaskResult& made) override { result = made; }
  std::optional<TaskResult> result;
};
