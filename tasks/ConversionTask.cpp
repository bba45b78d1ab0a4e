/*
 * Runs the conversion and supplies the steps it shares with the other table runs.
 * ReadConversionInputs fills the connection with the printout and journal, the writer turns them
 * into a table, and HandOverTable passes the result to the steps.
 */
#include "tasks/ConversionTask.h"

#include "excel/Excel_Class.h"
#include "tasks/OwnWorkbooks.h"

void StartTableRun(Excel_Class& excel, ConversionSteps& steps) {
  steps.Starting();
  excel.Port().ProcessMessages();  // a stop asked for during the start notice starts nothing
  excel.StartExcel();
}

void HandOverTable(const Excel_Class& excel, ConversionSteps& steps, TaskResult& result) {
  result.app = excel.App;
  result.book = excel.Book;
  result.columns = excel.Columns;
  steps.TableWritten(excel, result);
}

bool ReadConversionInputs(Excel_Class& excel, ConversionSteps& steps, TaskResult* read) {
  StartTableRun(excel, steps);
  const std::optional<std::string> printout = steps.PrintoutFile();
  if (!printout) return false;
  excel.ParsePrintout(*printout);
  steps.PrintoutRead(excel);
  excel.FreezeHeader("C4");
  const std::optional<std::string> journal = steps.JournalFile();
  if (!journal) return false;
  // A journal that cannot be opened throws, while false is returned only for a file that was not
  // given.
  if (!excel.MatchJournal(*journal)) throw TaskEnded{};
  // Looks below the journal's end while the journal is still open, so it must precede
  // CloseWorkbooks.
  excel.PastEnd = excel.LookPastJournalEnd();
  excel.CloseWorkbooks();
  steps.JournalRead(excel, *journal);
  if (read) {
    read->printout = *printout;
    read->journal = *journal;
  }
  return true;
}

bool RunConversionTask(UserPort& port, ConversionSteps& steps, const std::string& reportPath) {
  Excel_Class excel(port);
  excel.ReportPath = reportPath;
  // Declared after excel, so it is destroyed first and can still close workbooks through it.
  OwnWorkbooks leftovers(excel);
  TaskResult result;
  if (!ReadConversionInputs(excel, steps, &result)) return false;
  excel.WriteTable();
  // Kept before the report is written, so a failing report does not close the finished table.
  leftovers.Keep();
  HandOverTable(excel, steps, result);
  excel.WriteShortfallReport();
  steps.ReportWritten();
  return true;
}
