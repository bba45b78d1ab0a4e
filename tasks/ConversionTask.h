#pragma once
// The conversion task: printout and journal in, statistics table and
// shortfall report out, in the order the desktop worker runs its steps.
#include <optional>
#include <string>

#include "excel/UserPort.h"
#include "tasks/TaskResult.h"

class Excel_Class;

// What the task asks of whoever runs it between its steps. The desktop worker
// asks the user for the files; the command line has them already.
class ConversionSteps {
 public:
  virtual ~ConversionSteps() = default;
  // Before StartExcel: the desktop worker's start notice.
  virtual void Starting() {}
  // The printout to read, asked after StartExcel; nullopt ends the run (a
  // cancelled prompt, which has told the user itself).
  virtual std::optional<std::string> PrintoutFile() = 0;
  // The journal, asked after the printout was read and the panes frozen.
  virtual std::optional<std::string> JournalFile() = 0;
  // The journal is read and closed; PastEnd tells what its read left below
  // an empty cell in column A.
  virtual void JournalRead(const Excel_Class& excel, const std::string& journal) {
    (void)excel;
    (void)journal;
  }
  // Points holds the printout's records.
  virtual void PrintoutRead(const Excel_Class& excel) { (void)excel; }
  // The table is complete and shown; the report is not written yet. A front
  // end that shows results takes `result` here: a later failure leaves it
  // shown.
  virtual void TableWritten(const Excel_Class& excel, const TaskResult& result) {
    (void)excel;
    (void)result;
  }
  // The report is written: the desktop worker's end notice.
  virtual void ReportWritten() {}
};

// Two file names known in advance; nothing else happens between the steps.
class GivenFiles : public ConversionSteps {
 public:
  GivenFiles(std::string printout, std::string journal)
      : printout_(std::move(printout)), journal_(std::move(journal)) {}
  std::optional<std::string> PrintoutFile() override { return printout_; }
  std::optional<std::string> JournalFile() override { return journal_; }

 private:
  std::string printout_;
  std::string journal_;
};

// The start of every run that writes a table: Starting, a pump of the
// message loop (a stop asked for during the start notice starts nothing),
// StartExcel.
void StartTableRun(Excel_Class& excel, ConversionSteps& steps);

// The table is written into excel.Book: result gets the application, the
// book and the columns, and goes to steps.TableWritten.
void HandOverTable(const Excel_Class& excel, ConversionSteps& steps, TaskResult& result);

// The conversion's steps up to the table: Starting, StartExcel, ParsePrintout,
// FreezeHeader("C4"), MatchJournal, LookPastJournalEnd, CloseWorkbooks,
// JournalRead. Returns false when a
// file was not given and raises TaskEnded when the journal could not be
// opened (the user has been told). Every reading of a printout and a journal
// goes through these steps, so that their failures are the conversion's.
// `read`, when given, receives the two files' names.
bool ReadConversionInputs(Excel_Class& excel, ConversionSteps& steps, TaskResult* read = nullptr);

// A new connection, then Starting, StartExcel, ParsePrintout, FreezeHeader("C4"),
// MatchJournal, CloseWorkbooks, WriteTable, WriteShortfallReport (to
// reportPath, or DefaultReportPath() when it is empty). Returns false when
// a file was not given; raises TaskEnded when the journal could not be opened
// (the user has been told), and lets every other failure through. The
// connection is released in every case. The table's workbook stays open once
// written; a run that ends before closes the workbooks it added or opened.
// The calling thread must be inside an automation apartment.
bool RunConversionTask(UserPort& port, ConversionSteps& steps, const std::string& reportPath = {});
