#pragma once
// The inputs of a conversion made from known records, and its statistics
// workbook as the table tests compare it.
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "tests/support/PrintoutText.h"
#include "tests/support/XlsxDump.h"
#include "tests/support/ExpectedTable.h"

namespace convert_test {

// The exchange's block for a record: the standard layout for Layout 0, the
// one with a DERCO row otherwise. A record marked failed gets an address the
// parser cannot read.
inline std::vector<std::string> Block(const tApoint& p) {
  using printout::kNarrow;
  using printout::kPair;
  using printout::kSlip;
  using printout::kWide;
  std::vector<std::string> b(41);
  b[1] = "TEST/EXCH  MAIN1                         24-03-14  10:15:02";
  b[4] = "KELV4  JOB 4711  EXEC'D";
  b[6] = "PCM LINK ALARM COUNTERS";
  b[7] = p.Ltg1 == -1 ? "<DISPPCMAC:LTG=1 -2,PDCLNK=3;" : printout::AddressLine(p);
  b[40] = "END JOB 4711";
  struct Line {
    int at;
    const char* label;
    const int* columns;
    const int32_t* values;
    int count;
  };
  const bool standard = p.Layout == 0;
  // The DERCO layout's last rows stand three lines higher.
  const int tail = standard ? 29 : 26;
  const int32_t hdb35[] = {p.Hdb35Seconds, p.Hdb35Minutes};
  const int32_t hdb33[] = {p.Hdb33Seconds, p.Hdb33Minutes};
  const int32_t capctl[] = {p.CapctlBlocking, p.CapctlRelease};
  std::vector<Line> lines = {{13, "AIN", kWide, p.Ain, 4},          {14, "SYN", kWide, p.Syn, 4},
                             {tail, "HDB3-5", kPair, hdb35, 2},     {tail + 1, "HDB3-3", kPair, hdb33, 2},
                             {tail + 5, "CAPCTL", kPair, capctl, 2}, {tail + 9, "SLIP", kSlip, &p.Slip, 1}};
  if (standard) {
    lines.insert(lines.end(), {{15, "SSYN", kWide, p.Ssyn, 4},
                               {16, "D-BIT", kWide, p.DBit, 4},
                               {17, "SD-BIT", kWide, p.SdBit, 4},
                               {18, "SN-BIT", kWide, p.SnBit, 4},
                               {19, "INC LOSS", kWide, p.IncLoss, 4},
                               {20, "AIS MULT", kWide, p.AisMult, 4},
                               {24, "ERCO", kNarrow, p.Erco, 4}});
    b[22] = "ERROR COUNTERS";
  } else {
    lines.insert(lines.end(), {{15, "DAIS", kWide, p.Ssyn, 4},
                               {16, "DSYN", kWide, p.DBit, 4},
                               {17, "INC LOSS", kWide, p.IncLoss, 4},
                               {18, "SN-BIT", kWide, p.SnBit, 4},
                               {21, "ERCO", kNarrow, p.Erco, 4},
                               {22, "DERCO", kNarrow, p.AisMult, 4}});
  }
  for (const Line& l : lines) b[l.at] = printout::CounterRow(l.label, l.columns, l.values, l.count);
  return b;
}

// The blocks, CR LF after every line, and the lines the exchange adds after them.
inline std::string PrintoutText(const std::vector<tApoint>& records) {
  std::string text;
  for (const tApoint& p : records)
    for (const std::string& line : Block(p)) text += line + "\r\n";
  for (const char* line : {"", "<DECOUTDIV;", "", "<ENDFILE;", ""}) text += std::string(line) + "\r\n";
  return text;
}

struct JournalRow {
  int32_t ltg1, ltg2, pdcLink;
  std::string direction;
};

// Saved by the embedded application: two title rows, then a row each from
// row 3, a row of nullopt left empty. The calling thread must be inside an
// automation apartment.
inline void WriteJournalRows(const std::string& path, const std::vector<std::optional<JournalRow>>& rows) {
  using namespace automation;
  const Value app{CreateObject("Excel.Application")};
  const Value book = Read(Read(app, "WorkBooks"), "Add");
  const Value sheet = ReadByInt(book, "WorkSheets", 1);
  auto put = [&](int row, int column, const std::string& text) {
    WriteText(ReadByInts(sheet, "Cells", row, column), "Value", text);
  };
  put(1, 1, "Журнал кроссировок");
  const char* titles[] = {"LTG1", "LTG2", "PDC", "Направление"};
  for (int c = 0; c < 4; ++c) put(2, c + 1, titles[c]);
  int r = 3;
  for (const std::optional<JournalRow>& row : rows) {
    if (row) {
      put(r, 1, std::to_string(row->ltg1));
      put(r, 2, std::to_string(row->ltg2));
      put(r, 3, std::to_string(row->pdcLink));
      put(r, 4, row->direction);
    }
    ++r;
  }
  CallWithText(book, "SaveAs", path);
  Call(book, "Close");
}

// WriteJournalRows with every row filled.
inline void WriteJournal(const std::string& path, const std::vector<JournalRow>& rows) {
  WriteJournalRows(path, std::vector<std::optional<JournalRow>>(rows.begin(), rows.end()));
}

// A saved sheet as the table tests compare it: texts as they are, anything
// else as "#<type> <repr>", an empty cell as "".
inline table_test::SheetCells TableCellsOf(const testing_xlsx::DumpedSheet& sheet) {
  table_test::SheetCells cells;
  for (const auto& [at, cell] : sheet.cells) {
    const testing_xlsx::CellPlace& place = sheet.places.at(at);
    const std::string text = place.empty         ? std::string()
                             : cell.type == "s" ? cell.value
                                                : "#" + cell.type + " " + cell.value;
    cells[{place.row, place.column}] = {text, cell.format, place.paletteIndex, cell.bold};
  }
  return cells;
}

}  // namespace convert_test
