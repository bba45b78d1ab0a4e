/*
 * Builds the cells that the first two sheets should hold as sparse maps keyed by (row, column),
 * and reports in words how another such map differs. ExpectedTable sends each record to one of the
 * sheets by its Layout and takes headings and values from the constant counter list, narrowed by
 * SheetColumns to the checked boxes. Headings and data rows both go through SheetColumns, which
 * keeps a value under its own title. Differences takes one sheet at a time, so the two sheets of a
 * TableCells are compared by separate calls.
 */
#pragma once
// What a statistics table must hold, worked out from the records and the
// column selections by the table's own rules, and what a written one does
// hold, cell by cell, so that the two can be compared whole.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "excel/UserPort.h"
#include "model/Records.h"
#include "tests/support/ScriptedPort.h"

namespace table_test {

// One stored cell as a reader sees it.
struct CellFacts {
  std::string text;    // the value; "" when the cell holds none
  std::string format;  // number format
  int colorIndex = 0;  // palette index of the font colour, 0 automatic
  bool bold = false;
  // Compares all four members, so a cell with the right text but another format, colour or weight
  // counts as different.
  bool operator==(const CellFacts&) const = default;
};

// Cells of one sheet by (row, column).
using SheetCells = std::map<std::pair<int, int>, CellFacts>;

// The first two sheets of a statistics workbook.
struct TableCells {
  // Index 0 takes the records whose Layout is 0, index 1 those with any other Layout.
  SheetCells sheet[2];
};

// "@" is the spreadsheet's text format, used for numbers too. Highlighting sets colour and bold
// together, never one alone.
inline CellFacts Written(std::string text, bool highlighted) {
  return {std::move(text), "@", highlighted ? 3 : 0, highlighted};
}

// The counter columns in writing order, with the column each takes when
// every box is checked (0: not on that sheet).
struct CounterColumn {
  // Numbering starts at 2, so a box's place in ColumnSelections is box - 2.
  int box;
  const char* title;
  // Title over the group on each sheet; null means that the sheet has no such counter, and
  // SheetColumns then skips it.
  const char* group[2];
  int32_t (*value)(const tApoint&);
  // The second sheet lacks boxes 18 to 25, so later counters stand eight columns further left
  // there: box 26 is in column 27 on the first sheet and 19 on the second.
  int allSelected[2];
};

// The order here decides the column order, and the counters of one group must stay next to each
// other, or ExpectedTable would write the group's title twice.
inline const std::vector<CounterColumn>& CounterColumns() {
  // Built once and kept for the whole run, because SheetColumns hands out pointers to its
  // elements.
  static const std::vector<CounterColumn> columns = {
      {2, "12-50MS", {"AIN", "AIN"}, [](const tApoint& p) { return p.Ain[0]; }, {3, 3}},
      {3, "50-100MS", {"AIN", "AIN"}, [](const tApoint& p) { return p.Ain[1]; }, {4, 4}},
      {4, "100-2000MS", {"AIN", "AIN"}, [](const tApoint& p) { return p.Ain[2]; }, {5, 5}},
      {5, ">2000MS", {"AIN", "AIN"}, [](const tApoint& p) { return p.Ain[3]; }, {6, 6}},
      {6, "12-50MS", {"SYN", "SYN"}, [](const tApoint& p) { return p.Syn[0]; }, {7, 7}},
      {7, "50-100MS", {"SYN", "SYN"}, [](const tApoint& p) { return p.Syn[1]; }, {8, 8}},
      {8, "100-2000MS", {"SYN", "SYN"}, [](const tApoint& p) { return p.Syn[2]; }, {9, 9}},
      {9, ">2000MS", {"SYN", "SYN"}, [](const tApoint& p) { return p.Syn[3]; }, {10, 10}},
      {10, "12-50MS", {"SSYN", "DAIS"}, [](const tApoint& p) { return p.Ssyn[0]; }, {11, 11}},
      {11, "50-100MS", {"SSYN", "DAIS"}, [](const tApoint& p) { return p.Ssyn[1]; }, {12, 12}},
      {12, "100-2000MS", {"SSYN", "DAIS"}, [](const tApoint& p) { return p.Ssyn[2]; }, {13, 13}},
      {13, ">2000MS", {"SSYN", "DAIS"}, [](const tApoint& p) { return p.Ssyn[3]; }, {14, 14}},
      {14, "12-50MS", {"D-BIT", "DSYN"}, [](const tApoint& p) { return p.DBit[0]; }, {15, 15}},
      {15, "50-100MS", {"D-BIT", "DSYN"}, [](const tApoint& p) { return p.DBit[1]; }, {16, 16}},
      {16, "100-2000MS", {"D-BIT", "DSYN"}, [](const tApoint& p) { return p.DBit[2]; }, {17, 17}},
      {17, ">2000MS", {"D-BIT", "DSYN"}, [](const tApoint& p) { return p.DBit[3]; }, {18, 18}},
      {18, "12-50MS", {"SD-BIT", nullptr}, [](const tApoint& p) { return p.SdBit[0]; }, {19, 0}},
      {19, "50-100MS", {"SD-BIT", nullptr}, [](const tApoint& p) { return p.SdBit[1]; }, {20, 0}},
      {20, "100-2000MS", {"SD-BIT", nullptr}, [](const tApoint& p) { return p.SdBit[2]; }, {21, 0}},
      {21, ">2000MS", {"SD-BIT", nullptr}, [](const tApoint& p) { return p.SdBit[3]; }, {22, 0}},
      {22, "12-50MS", {"SN-BIT", nullptr}, [](const tApoint& p) { return p.SnBit[0]; }, {23, 0}},
      {23, "50-100MS", {"SN-BIT", nullptr}, [](const tApoint& p) { return p.SnBit[1]; }, {24, 0}},
      {24, "100-2000MS", {"SN-BIT", nullptr}, [](const tApoint& p) { return p.SnBit[2]; }, {25, 0}},
      {25, ">2000MS", {"SN-BIT", nullptr}, [](const tApoint& p) { return p.SnBit[3]; }, {26, 0}},
      {26, "12-50MS", {"INC LOSS", "INC LOSS"}, [](const tApoint& p) { return p.IncLoss[0]; }, {27, 19}},
      {27, "50-100MS", {"INC LOSS", "INC LOSS"}, [](const tApoint& p) { return p.IncLoss[1]; }, {28, 20}},
      {28, "100-2000MS", {"INC LOSS", "INC LOSS"}, [](const tApoint& p) { return p.IncLoss[2]; }, {29, 21}},
      {29, ">2000MS", {"INC LOSS", "INC LOSS"}, [](const tApoint& p) { return p.IncLoss[3]; }, {30, 22}},
      {30, "12-50MS", {"AIS MULT", "DERCO"}, [](const tApoint& p) { return p.AisMult[0]; }, {31, 23}},
      {31, "50-100MS", {"AIS MULT", "DERCO"}, [](const tApoint& p) { return p.AisMult[1]; }, {32, 24}},
      {32, "100-2000MS", {"AIS MULT", "DERCO"}, [](const tApoint& p) { return p.AisMult[2]; }, {33, 25}},
      {33, ">2000MS", {"AIS MULT", "DERCO"}, [](const tApoint& p) { return p.AisMult[3]; }, {34, 26}},
      {34, "'<10'", {"ERCO", "ERCO"}, [](const tApoint& p) { return p.Erco[0]; }, {35, 27}},
      {35, "'10-32'", {"ERCO", "ERCO"}, [](const tApoint& p) { return p.Erco[1]; }, {36, 28}},
      {36, "'33-36'", {"ERCO", "ERCO"}, [](const tApoint& p) { return p.Erco[2]; }, {37, 29}},
      {37, "'>36'", {"ERCO", "ERCO"}, [](const tApoint& p) { return p.Erco[3]; }, {38, 30}},
      {38, "SECONDS", {"HDB3-5", "HDB3-5"}, [](const tApoint& p) { return p.Hdb35Seconds; }, {39, 31}},
      {39, "MINUTES", {"HDB3-5", "HDB3-5"}, [](const tApoint& p) { return p.Hdb35Minutes; }, {40, 32}},
      {40, "SECONDS", {"HDB3-3", "HDB3-3"}, [](const tApoint& p) { return p.Hdb33Seconds; }, {41, 33}},
      {41, "MINUTES", {"HDB3-3", "HDB3-3"}, [](const tApoint& p) { return p.Hdb33Minutes; }, {42, 34}},
      {42, "BLOCKING", {"CAPCTL", "CAPCTL"}, [](const tApoint& p) { return p.CapctlBlocking; }, {43, 35}},
      {43, "RELEASE", {"CAPCTL", "CAPCTL"}, [](const tApoint& p) { return p.CapctlRelease; }, {44, 36}},
      {44, "COUNTER VALUE", {"SLIP", "SLIP"}, [](const tApoint& p) { return p.Slip; }, {45, 37}},
  };
  return columns;
}

// Box 2 sets index 0 and box 44 index 42. A box listed twice changes nothing more.
inline ColumnSelections Boxes(std::initializer_list<int> checked) {
  ColumnSelections selections{};
  for (int box : checked) selections.at(box - 2) = true;
  return selections;
}

inline ColumnSelections AllBoxes() { return ScriptedPort::AllColumns(); }

// The columns a sheet gives the selected counters: (counter, column) in order.
inline std::vector<std::pair<const CounterColumn*, int>> SheetColumns(const ColumnSelections& selected, int sheet) {
  std::vector<std::pair<const CounterColumn*, int>> out;
  // Columns 1 and 2 belong to the direction and the link.
  int column = 3;
  // The column advances only for a counter that is both checked and present on the sheet, so no
  // gaps are left. With boxes 2, 18 and 26 checked, the first sheet uses columns 3, 4 and 5, the
  // second only 3 and 4.
  for (const CounterColumn& c : CounterColumns())
    if (selected[c.box - 2] && c.group[sheet]) out.emplace_back(&c, column++);
  return out;
}

inline std::string LinkText(const tApoint& p, int sheet) {
  // A first number of -1 stands for the whole link, whatever the other two fields hold.
  if (p.Ltg1 == -1) return "err";
  const std::string text =
      std::to_string(p.Ltg1) + "-" + std::to_string(p.Ltg2) + "-" + std::to_string(p.PdcLink);
  // Link 5, 12, 1 reads 5-12-1 on the first sheet and '5-12-1', quotes included, on the second.
  return sheet == 0 ? text : "'" + text + "'";
}

inline TableCells ExpectedTable(const std::vector<tApoint>& records, const ColumnSelections& selected) {
  TableCells table;
  for (int s = 0; s < 2; ++s) {
    SheetCells& cells = table.sheet[s];
    // Headings are expected on both sheets even when there are no records.
    cells[{3, 1}] = Written("Направление", false);
    cells[{3, 2}] = Written("LTG", false);
    const char* lastGroup = nullptr;
    for (const auto& [counter, column] : SheetColumns(selected, s)) {
      // A group's title stands above its first selected column.
      if (!lastGroup || std::string(lastGroup) != counter->group[s])
        cells[{2, column}] = Written(counter->group[s], false);
      // Boxes 3 and 5 alone give one "AIN", above column 3. The test above compares text, not
      // pointers, since equal literals need not share an address.
      lastGroup = counter->group[s];
      cells[{3, column}] = Written(counter->title, false);
    }
  }
  // Each sheet fills its own rows from 4 down: Layouts 0, 1, 0 land in row 4, row 4 of the other
  // sheet, and row 5.
  int next[2] = {4, 4};
  for (const tApoint& p : records) {
    const int s = p.Layout == 0 ? 0 : 1;
    const int row = next[s]++;
    SheetCells& cells = table.sheet[s];
    cells[{row, 1}] = Written(p.Direction, false);
    cells[{row, 2}] = Written(LinkText(p, s), p.Ltg1 == -1);
    for (const auto& [counter, column] : SheetColumns(selected, s)) {
      const int32_t v = counter->value(p);
      // A 0 is written plain, 7 is highlighted, and -1 becomes a highlighted "err".
      cells[{row, column}] = Written(v == -1 ? "err" : std::to_string(v), v != 0);
    }
  }
  return table;
}

inline std::string ColumnLetters(int column) {
  std::string letters;
  // There is no zero digit, hence the column - 1: 26 gives Z, and 28 gives B, then A in front, so
  // AB.
  for (; column > 0; column = (column - 1) / 26) letters.insert(letters.begin(), char('A' + (column - 1) % 26));
  return letters;
}

inline std::string Describe(const CellFacts& c) {
  return "\"" + c.text + "\" format \"" + c.format + "\" colour " + std::to_string(c.colorIndex) +
         (c.bold ? " bold" : "");
}

// The differences between two sheets, one per line (the first 20 of them);
// empty when they agree.
inline std::string Differences(const SheetCells& expected, const SheetCells& actual) {
  std::vector<std::string> lines;
  auto name = [](const std::pair<int, int>& at) { return ColumnLetters(at.second) + std::to_string(at.first); };
  // The map's order makes the report run row by row, left to right within a row.
  for (const auto& [at, cell] : expected) {
    auto found = actual.find(at);
    if (found == actual.end())
      lines.push_back(name(at) + ": missing, expected " + Describe(cell));
    else if (!(found->second == cell))
      lines.push_back(name(at) + ": " + Describe(found->second) + ", expected " + Describe(cell));
  }
  // Cells in both maps were compared above; this pass adds those that only the actual sheet has,
  // after all other lines.
  for (const auto& [at, cell] : actual)
    if (!expected.count(at)) lines.push_back(name(at) + ": unexpected " + Describe(cell));
  std::string out;
  for (size_t i = 0; i < lines.size() && i < 20; ++i) out += lines[i] + "\n";
  // With 25 differences, 20 are listed and the last line says 5 more.
  if (lines.size() > 20) out += "... " + std::to_string(lines.size() - 20) + " more\n";
  return out;
}

}  // namespace table_test
