// The statistics table written by output/ alone, into a sink that is no
// spreadsheet: the cells and the pumps that the connection would get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/TableWriter.h"
#include "tests/support/TableFixture.h"

using namespace table_test;

namespace {

// Keeps every cell as a stored one would read, and how many cells had been
// written at each pump.
class RecordingSink : public TableSink {
 public:
  TableCells cells;
  std::vector<size_t> pumps;

  void WriteCell(int row, int column, int highlight, int sheet, const std::string& text) override {
    cells.sheet[sheet - 1][{row, column}] = Written(text, highlight == 1);
    ++written_;
  }
  void ProcessMessages() override { pumps.push_back(written_); }

 private:
  size_t written_ = 0;
};

}  // namespace

TEST(TableSink, GetsTheWholeTableAndTheTablesOwnPumps) {
  const std::vector<tApoint> records = {Record(1, 0, "Москва"), Record(2, 1, "Тверь")};
  const ColumnSelections selected = Boxes({2, 3, 44});
  sTeck<tApoint> points;
  for (const tApoint& p : records) points.Push(p);
  RecordingSink sink;
  WriteCounterTable(sink, points, selected);

  const TableCells expected = ExpectedTable(records, selected);
  for (int s = 0; s < 2; ++s) EXPECT_EQ(sink.cells.sheet[s], expected.sheet[s]) << "sheet " << s + 1;
  // Those of PumpsComeWhereTheTableSays that are not a cell's own: the 14
  // header cells, then before the rows, before the record and again for a
  // standard one; 5 cells; before the DERCO record; 4 cells, before its AIS
  // MULT group (SLIP).
  EXPECT_EQ(sink.pumps, (std::vector<size_t>{14, 14, 14, 19, 23}));
}
