#pragma once
// Where the writers of output/ put a table's cells and let the user
// interface breathe: the connection's WriteCell and its message pump, seen
// from below the connection.
#include <string>

class TableSink {
 public:
  virtual ~TableSink() = default;

  // Writes text as text into the cell at row, column of the sheet numbered
  // sheet (1-based) of the result workbook, red bold when highlight is 1.
  virtual void WriteCell(int row, int column, int highlight, int sheet, const std::string& text) = 0;
  // Lets pending user-interface work run; may end the run by raising
  // StopRequested.
  virtual void ProcessMessages() = 0;
};
