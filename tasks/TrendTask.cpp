#include "tasks/TrendTask.h"

#include "excel/Excel_Class.h"
#include "excel/ExcelTableSink.h"
#include "model/PrintoutTitles.h"
#include "model/Trend.h"
#include "output/TrendBook.h"
#include "tasks/OwnApplication.h"
#include "tasks/OwnWorkbooks.h"

namespace {

// The journal, asked once for every printout: read and closed as the
// conversion reads it. False when it was not given.
bool ReadJournalOnce(Excel_Class& excel, ConversionSteps& steps, TaskResult& result) {
  const std::optional<std::string> journal = steps.JournalFile();
  if (!journal) return false;
  if (!excel.ReadJournal(*journal)) throw TaskEnded{};
  excel.PastEnd = excel.LookPastJournalEnd();
  excel.CloseWorkbooks();
  steps.JournalRead(excel, *journal);
  result.journal = *journal;
  return true;
}

// A printout's records are dropped once its column is filled: thirty
// printouts need no more memory than one.
void DropRecords(Excel_Class& excel) {
  delete excel.Points;
  excel.Points = new sTeck<tApoint>;
}

TrendCounts CountsOf(const Trend& trend) {
  TrendCounts counts{trend.Printouts(), static_cast<int>(trend.Rows().size()), 0};
  for (const TrendRow& row : trend.Rows()) {
    const std::optional<int64_t> rise = Rise(row);
    counts.rose += rise && *rise > 0;
  }
  return counts;
}

}  // namespace

std::optional<TrendCounts> RunTrendTask(UserPort& port, ConversionSteps& steps,
                                        const std::vector<std::string>& printouts, automation::Value application) {
  if (printouts.empty()) return std::nullopt;
  Excel_Class excel(port);
  UseOwnApplication(excel, std::move(application));
  OwnWorkbooks leftovers(excel);
  TaskResult result;
  StartTableRun(excel, steps);
  if (!ReadJournalOnce(excel, steps, result)) return std::nullopt;
  // One copy for the whole book, so that every column sums the same counters.
  excel.Columns = port.ReadColumnSelections();
  Trend trend(excel.Columns, FirstDirections(*excel.Links));
  for (const std::string& printout : printouts) {
    port.ProcessMessages();  // a stop asked for between printouts reads no more
    excel.ParsePrintout(printout);
    steps.PrintoutRead(excel);
    trend.AddPrintout(*excel.Points);
    DropRecords(excel);
  }
  ExcelTableSink sink(excel);
  WriteTrendBook(excel.App, excel.Book, sink, trend, PrintoutTitles(printouts));
  leftovers.Keep();
  result.printout = printouts.back();
  result.printouts = printouts;
  HandOverTable(excel, steps, result);
  return CountsOf(trend);
}
