#pragma once
// The connection object that every step of both tasks works on: the
// spreadsheet application, the sheet the last step selected, and the two
// record stacks that the inputs are read into.
#include <exception>
#include <stdexcept>
#include <string>

#include "excel/UserPort.h"
#include "model/BlockPlacement.h"
#include "model/Comparison.h"
#include "model/JournalGap.h"
#include "model/Records.h"
#include "model/sTeck.h"
#include "platform/automation/Value.h"

class Excel_Class {
 public:
  explicit Excel_Class(UserPort& port);
  ~Excel_Class();
  Excel_Class(const Excel_Class&) = delete;
  Excel_Class& operator=(const Excel_Class&) = delete;

  automation::Value App;     // the application; empty until StartExcel succeeds, unless given before
  automation::Value Sheets;  // the sheet (or sheets) the last step selected
  sTeck<tApoint>* Points;    // the counter printout's records
  sTeck<Small_tApoint>* Links;  // the journal's rows

  // Held by reference so that other workbooks open in the same application
  // are never mistaken for these two.
  automation::Value Book;     // the workbook StartExcel added
  automation::Value Journal;  // the journal workbook ReadJournal opened

  // Where WriteShortfallReport writes: DefaultReportPath() unless set.
  std::string ReportPath;
  // The column selections the table was written with, read once by the
  // writer: the table, and whatever is made beside it later, use this copy.
  ColumnSelections Columns{};

  // Connection operations.
  void StartExcel();
  bool OpenWorkbook(const std::string& fileName);
  void CloseWorkbooks();
  // The first row from row 3 down whose cell in column A is empty; one past
  // the sheet's last row when there is none.
  int UsedRowCount();
  void FreezeHeader(const std::string& cell);
  // Closes the workbook StartExcel added and the journal, those still open;
  // never raises. A task that ends without its result leaves nothing behind.
  void CloseOwnWorkbooks();

  // Inputs.
  // Also fills Placement.
  void ParsePrintout(const std::string& fileName);
  BlockPlacement Placement;
  bool ReadJournal(const std::string& fileName);
  bool MatchJournal(const std::string& fileName);
  // With the journal still open after its read: the rows with a cell in
  // column A below the empty one that ended it. Kept in PastEnd.
  JournalGap LookPastJournalEnd();
  JournalGap PastEnd;

  // Outputs.
  void WriteTable();
  void WriteCell(int row, int column, int highlight, int sheet, const std::string& text);
  void WriteCommandFile(const std::string& journalFileName);
  void WriteShortfallReport();
  // The comparison that CompareRecords made of Points (the newer printout,
  // matched with the journal) and an older printout: WriteTable's table with
  // counter cells that show what changed, then the links gone on the third
  // sheet, which it names "Пропали" (added when the workbook has two), and
  // the application made visible.
  ComparisonCounts WriteComparison(const Comparison& comparison);

  UserPort& Port() { return port_; }

 private:
  UserPort& port_;
};

// A journal that cannot be read, said in the user's words.
class JournalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised after a step has shown the user why the task cannot go on, so that
// the task ends without a second message.
struct TaskEnded : std::exception {
  const char* what() const noexcept override { return "the task ended after telling the user why"; }
};
