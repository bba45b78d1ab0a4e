#pragma once
// The workbook most writer tests save, and a helper to fill cells by address.
#include <string>

#include "platform/spreadsheet/model/Model.h"

namespace testing_xlsx {

inline void put(spreadsheet::Sheet& sheet, const std::string& at, spreadsheet::CellValue value,
                spreadsheet::CellStyle style = {}) {
  const spreadsheet::CellRef ref = *spreadsheet::parseCellAddress(at);
  sheet.at(ref.row, ref.column) = spreadsheet::Cell{std::move(value), style};
}

// Two Cyrillic sheets as the tool writes them: "@" texts, red bold marks,
// panes frozen at C4, the second sheet active.
inline spreadsheet::Workbook sampleBook() {
  spreadsheet::Workbook book;
  const uint16_t text = book.numberFormatId("@");
  const spreadsheet::CellStyle textStyle{text, 0, false};
  const spreadsheet::CellStyle redBoldText{text, 3, true};
  const spreadsheet::CellStyle boldOnly{0, 0, true};

  auto& first = book.addSheet("Лист1");
  put(first, "A1", std::string("Номер"), redBoldText);
  put(first, "B1", std::string("Имя"), boldOnly);
  put(first, "A2", 42.0);
  put(first, "B2", std::string("Привет, мир"), textStyle);
  put(first, "C2", true);
  put(first, "D2", -1.5);
  put(first, "A3", std::string("007"), textStyle);
  put(first, "B3", std::string("красный"), redBoldText);
  put(first, "C3", false);
  put(first, "E5", std::monostate{}, textStyle);
  first.freezeAt(spreadsheet::CellRef{4, 3});
  first.select(spreadsheet::CellRef{6, 4});

  auto& second = book.addSheet("Лист2");
  put(second, "A1", std::string("Второй лист"), boldOnly);
  put(second, "B1", 3.25);
  put(second, "A2", std::string("ошибка"), redBoldText);
  second.freezeAt(spreadsheet::CellRef{4, 3});
  book.setActiveSheet(1);
  return book;
}

}  // namespace testing_xlsx
