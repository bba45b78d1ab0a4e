#pragma once
// The workbook most writer tests save, and a helper to fill cells by address.
#include <string>

#include "platform/spreadsheet/model/Model.h"

namespace testing_xlsx {

inline void Put(spreadsheet::Sheet& sheet, const std::string& at, spreadsheet::CellValue value,
                spreadsheet::CellStyle style = {}) {
  const spreadsheet::CellRef ref = *spreadsheet::ParseCellAddress(at);
  sheet.At(ref.row, ref.column) = spreadsheet::Cell{std::move(value), style};
}

// Two Cyrillic sheets as the tool writes them: "@" texts, red bold marks,
// panes frozen at C4, the second sheet active.
inline spreadsheet::Workbook SampleBook() {
  spreadsheet::Workbook book;
  const uint16_t text = book.NumberFormatId("@");
  const spreadsheet::CellStyle textStyle{text, 0, false};
  const spreadsheet::CellStyle redBoldText{text, 3, true};
  const spreadsheet::CellStyle boldOnly{0, 0, true};

  auto& first = book.AddSheet("Лист1");
  Put(first, "A1", std::string("Номер"), redBoldText);
  Put(first, "B1", std::string("Имя"), boldOnly);
  Put(first, "A2", 42.0);
  Put(first, "B2", std::string("Привет, мир"), textStyle);
  Put(first, "C2", true);
  Put(first, "D2", -1.5);
  Put(first, "A3", std::string("007"), textStyle);
  Put(first, "B3", std::string("красный"), redBoldText);
  Put(first, "C3", false);
  Put(first, "E5", std::monostate{}, textStyle);
  first.FreezeAt(spreadsheet::CellRef{4, 3});
  first.Select(spreadsheet::CellRef{6, 4});

  auto& second = book.AddSheet("Лист2");
  Put(second, "A1", std::string("Второй лист"), boldOnly);
  Put(second, "B1", 3.25);
  Put(second, "A2", std::string("ошибка"), redBoldText);
  second.FreezeAt(spreadsheet::CellRef{4, 3});
  book.SetActiveSheet(1);
  return book;
}

}  // namespace testing_xlsx
