/*
 * Lists the check box numbers with their column titles by walking the table layout's groups, so
 * the text follows the layout.
 */
#include "model/ColumnTitles.h"

#include "model/TableLayout.h"

std::vector<std::string> ColumnTitleLines() {
  std::vector<std::string> lines;
  for (const layout::Group& group : layout::kGroups) {
    for (int k = group.first; k < group.first + group.size; ++k) {
      const std::string counter = layout::CounterTitle(k);
      // The index k counts from 0 and check boxes from 2, so k = 8 is box 10.
      std::string line = std::to_string(k + 2) + " = " + group.title[0] + " " + counter;
      if (group.title[1] == nullptr)
        line += " (только на первом листе)";
      else if (std::string(group.title[1]) != group.title[0])
        line += " (на втором листе: " + std::string(group.title[1]) + " " + counter + ")";
      lines.push_back(line);
    }
  }
  return lines;
}
