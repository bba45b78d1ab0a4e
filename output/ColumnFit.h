#pragma once
// What makes one of our own books open readable in any spreadsheet program:
// each column as wide as its title and its values, up to a limit, and an
// AutoFilter on the title row. The statistics table is not one of them: it
// stays as its steps write it.
#include <map>
#include <string_view>

#include "platform/automation/Value.h"

class ColumnFit {
 public:
  // A column wider than this many characters would take a third of a
  // screen for one long direction; its text stays whole in the cell.
  static constexpr int kMaxChars = 40;

  // Widens `column` (from 1) to hold `text`, and counts `row` as used.
  void Take(int row, int column, std::string_view text);
  // Sets the widths of the columns taken on `sheet` and, when `titleRow` is
  // above 0, puts an AutoFilter over the title row and the rows under it.
  void Apply(const automation::Value& sheet, int titleRow) const;

 private:
  std::map<int, int> chars_;  // by column
  int lastRow_ = 0;
};

// Characters a text shows: UTF-8 code points, a malformed byte one each.
int ShownChars(std::string_view text);
