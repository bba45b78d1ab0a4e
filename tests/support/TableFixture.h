#pragma once
// The table writer's world for a test: a scripted user port, the embedded
// application with the workbook StartExcel added, and a look at what that
// workbook holds afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "excel/Excel_Class.h"
#include "platform/automation/Apartment.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "platform/spreadsheet/Application.h"
#include "tests/support/Engine.h"
#include "tests/support/ScriptedPort.h"
#include "tests/support/ExpectedTable.h"

namespace table_test {

// The scripted port, but any box is a failure and a test can act at every pump.
class TablePort : public ScriptedPort {
 public:
  std::function<void()> onPump;

  void ShowMessage(const std::string& text, const std::string&, BoxIcon) override {
    ADD_FAILURE() << "unexpected box: " << text;
  }
  void ProcessMessages() override {
    ScriptedPort::ProcessMessages();
    if (onPump) onPump();
  }
};

inline std::string CellText(const spreadsheet::CellValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (std::holds_alternative<std::monostate>(value)) return "";
  // Numbers and booleans have no place in a table written as text.
  return std::holds_alternative<double>(value) ? "#number " + std::to_string(std::get<double>(value))
                                               : "#boolean";
}

inline SheetCells CellsOf(const spreadsheet::Workbook& book, const spreadsheet::Sheet& sheet) {
  SheetCells cells;
  for (const auto& [row, rowCells] : sheet.Rows())
    for (const auto& [column, cell] : rowCells)
      cells[{row, column}] = {CellText(cell.value), book.NumberFormats().at(cell.style.numberFormat),
                              cell.style.colorIndex, cell.style.bold};
  return cells;
}

// A port and a connection, as one conversion has them.
struct TableRun {
  TablePort port;
  Excel_Class excel{port};
};

class TableTest : public ::testing::Test {
 protected:
  automation::ApartmentScope apartment;
  // StartExcel attaches to this one, so a test can prepare it first.
  automation::Value app{automation::CreateObject("Excel.Application")};

  // What the conversion does before the table: the workbook, frozen panes,
  // the records.
  static void Start(Excel_Class& excel, const std::vector<tApoint>& records) {
    excel.StartExcel();
    excel.FreezeHeader("C4");
    for (const tApoint& p : records) excel.Points->Push(p);
  }

  // The workbook StartExcel added, as its model holds it, under the lock.
  void InAddedBook(const Excel_Class& excel, const std::function<void(const spreadsheet::Workbook&)>& fn) {
    const std::string name = automation::Read(excel.Book, "Name").AsText();
    ReadModel(app, [&](const spreadsheet::AppView& view) {
      for (size_t i = 0; i < view.BookCount(); ++i)
        if (view.GetBook(i).Name() == name) return fn(view.GetBook(i));
      FAIL() << "the added workbook is gone";
    });
  }

  TableCells TableOf(const Excel_Class& excel) {
    TableCells table;
    InAddedBook(excel, [&](const spreadsheet::Workbook& book) {
      for (int s = 0; s < 2; ++s) table.sheet[s] = CellsOf(book, *book.Sheets().at(s));
      for (size_t s = 2; s < book.Sheets().size(); ++s)
        EXPECT_EQ(book.Sheets()[s]->CellCount(), 0u) << "sheet " << s + 1;
    });
    return table;
  }

  void ExpectTable(const Excel_Class& excel, const std::vector<tApoint>& records,
                   const ColumnSelections& selected) {
    const TableCells expected = ExpectedTable(records, selected);
    const TableCells actual = TableOf(excel);
    for (int s = 0; s < 2; ++s)
      EXPECT_EQ(Differences(expected.sheet[s], actual.sheet[s]), "") << "sheet " << s + 1;
  }

  void ExpectFrozenAtC4(const Excel_Class& excel) {
    InAddedBook(excel, [](const spreadsheet::Workbook& book) {
      for (int s = 0; s < 2; ++s)
        EXPECT_EQ(book.Sheets()[s]->FrozenAt(), (spreadsheet::CellRef{4, 3})) << "sheet " << s + 1;
    });
  }
};

// A record of either layout whose counters mix zeros and small counts,
// different for each seed.
inline tApoint Record(int seed, int layout, const std::string& direction = {}) {
  tApoint p;
  p.Direction = direction;
  p.Layout = layout;
  p.Ltg1 = 10 + seed;
  p.Ltg2 = seed % 8;
  p.PdcLink = 3 * seed;
  int n = seed;
  for (int32_t* row : {p.Ain, p.Syn, p.Ssyn, p.DBit, p.SdBit, p.SnBit, p.IncLoss, p.AisMult, p.Erco})
    for (int k = 0; k < 4; ++k) row[k] = n++ % 3 == 0 ? 0 : n % 50;
  for (int32_t* v : {&p.Hdb35Seconds, &p.Hdb35Minutes, &p.Hdb33Seconds, &p.Hdb33Minutes,
                     &p.CapctlBlocking, &p.CapctlRelease, &p.Slip})
    *v = n++ % 3 == 0 ? 0 : n % 50;
  if (layout != 0)
    for (int32_t& v : p.SdBit) v = -1;
  return p;
}

inline tApoint ErrRecord() {
  tApoint p;
  p.InitErr();
  return p;
}

}  // namespace table_test
