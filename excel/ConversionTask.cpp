/*
 * Runs a conversion in a fixed order: printout, journal, table, report. The steps supply the file
 * names and are told as each stage ends. A file name not given ends the run with false, while a
 * journal that cannot be matched ends it with TaskEnded.
 */
#include "excel/ConversionTask.h"

#include "excel/Excel_Class.h"
#include "excel/OwnWorkbooks.h"

bool ReadConversionInputs(Excel_Class& excel, ConversionSteps& steps) {
  steps.Starting();
  excel.Port().ProcessMessages();  // a stop asked for during the start notice starts nothing
  excel.StartExcel();
  const std::optional<std::string> printout = steps.PrintoutFile();
  if (!printout) return false;
  excel.ParsePrintout(*printout);
  steps.PrintoutRead(excel);
  // C4 keeps rows 1 to 3 and columns A and B in view.
  excel.FreezeHeader("C4");
  const std::optional<std::string> journal = steps.JournalFile();
  if (!journal) return false;
  if (!excel.MatchJournal(*journal)) throw TaskEnded{};
  // Closes the journal only; Book stays open for the table.
  excel.CloseWorkbooks();
  return true;
}

bool RunConversionTask(UserPort& port, ConversionSteps& steps, const std::string& reportPath) {
  Excel_Class excel(port);
  excel.ReportPath = reportPath;
  OwnWorkbooks leftovers(excel);
  if (!ReadConversionInputs(excel, steps)) return false;
  excel.WriteTable();
  leftovers.Keep();
  steps.TableWritten(excel);
  excel.WriteShortfallReport();
  steps.ReportWritten();
  return true;
}
