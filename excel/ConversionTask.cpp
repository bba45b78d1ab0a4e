#include "excel/ConversionTask.h"

#include "excel/Excel_Class.h"

namespace {

// Closes what a run opened or added unless it got as far as its table: a
// cancel, a failure or a stop leaves no workbook behind.
class UntilTheTable {
 public:
  explicit UntilTheTable(Excel_Class& excel) : excel_(excel) {}
  ~UntilTheTable() {
    if (!written_) excel_.CloseOwnWorkbooks();
  }
  void Written() { written_ = true; }

 private:
  Excel_Class& excel_;
  bool written_ = false;
};

}  // namespace

bool ReadConversionInputs(Excel_Class& excel, ConversionSteps& steps) {
  steps.Starting();
  excel.Port().ProcessMessages();  // a stop asked for during the start notice starts nothing
  excel.StartExcel();
  const std::optional<std::string> printout = steps.PrintoutFile();
  if (!printout) return false;
  excel.ParsePrintout(*printout);
  steps.PrintoutRead(excel);
  excel.FreezeHeader("C4");
  const std::optional<std::string> journal = steps.JournalFile();
  if (!journal) return false;
  if (!excel.MatchJournal(*journal)) throw TaskEnded{};
  excel.CloseWorkbooks();
  return true;
}

bool RunConversionTask(UserPort& port, ConversionSteps& steps, const std::string& reportPath) {
  Excel_Class excel(port);
  excel.ReportPath = reportPath;
  UntilTheTable leftovers(excel);
  if (!ReadConversionInputs(excel, steps)) return false;
  excel.WriteTable();
  leftovers.Written();
  steps.TableWritten(excel);
  excel.WriteShortfallReport();
  steps.ReportWritten();
  return true;
}
