#include "cli/TableTask.h"

#include <algorithm>
#include <cstdio>

#include "cli/CliPort.h"
#include "cli/RunTask.h"
#include "excel/Excel_Class.h"
#include "excel/JournalGapWarning.h"
#include "output/CoverageNotice.h"
#include "output/PlacementNotice.h"
#include "platform/automation/CallForms.h"

namespace {

// Boxes and notes go to standard error past the progress line; the message
// pump, called once per cell, drives it.
class ProgressPort : public CliPort {
 public:
  ProgressPort(ColumnSelections columns, Progress& progress, const SubcommandFiles& files)
      : CliPort(std::nullopt, columns, files.command, &files), progress_(progress) {}
  void ShowMessage(const std::string& text, const std::string& title, BoxIcon icon) override {
    progress_.Clear();
    CliPort::ShowMessage(text, title, icon);
  }
  void Note(const std::string& detail) override {
    progress_.Clear();
    CliPort::Note(detail);
  }
  void Warn(const std::string& notice) override {
    progress_.Clear();
    CliPort::Warn(notice);
  }
  void WorkbookNotOpened(const std::string& path, const std::string& reason) override {
    progress_.Clear();
    CliPort::WorkbookNotOpened(path, reason);
  }
  void JournalCellRefused(const std::string& path, const std::string& cell, const std::string& meaning) override {
    progress_.Clear();
    CliPort::JournalCellRefused(path, cell, meaning);
  }
  void ProcessMessages() override { progress_.Tick(); }

 private:
  Progress& progress_;
};

class SaveTableSteps : public GivenFiles {
 public:
  SaveTableSteps(const TableFiles& files, Progress& progress, UserPort& port)
      : GivenFiles(files.printout, files.journal), files_(files), progress_(progress), port_(port) {}

  void JournalRead(const Excel_Class& excel, const std::string& journal) override {
    WarnOfJournalGap(port_, excel.PastEnd, journal);
  }

  void PrintoutRead(const Excel_Class& excel) override {
    int selected = 0;
    for (bool on : files_.columns) selected += on;
    const std::string& printout = ReadingNow();
    // About one pump per cell, and two more per record.
    progress_.Begin(files_.label, static_cast<long>(excel.Points->Count()) * (selected + 4));
    const std::string notice = PlacementNotice(excel.Placement, printout);
    if (!notice.empty()) port_.Warn(notice);
  }

  // The table is complete: it is saved before anything else is written, so
  // that a later failure does not lose it. A printout without the journal's
  // links still gives it, with a warning.
  void TableWritten(const Excel_Class& excel, const TaskResult&) override {
    progress_.Clear();
    automation::CallWithText(excel.Book, "SaveAs", files_.out);
    if (files_.coverageWarning.empty()) return;
    const std::string notice = CoverageNotice(MeasureCoverage(*excel.Points, *excel.Links), files_.printout);
    if (!notice.empty())
      std::fprintf(stderr, "pcmac %s: предупреждение: %s\n", files_.coverageWarning.c_str(), notice.c_str());
  }

 private:
  // The printout just read: of a trend's, the next one.
  const std::string& ReadingNow() {
    if (files_.printouts.empty()) return files_.printout;
    return files_.printouts.at(std::min(read_++, files_.printouts.size() - 1));
  }

  const TableFiles& files_;
  Progress& progress_;
  UserPort& port_;
  size_t read_ = 0;
};

}  // namespace

int RunTableTask(const TableFiles& files, const TableTaskBody& body) {
  Progress progress;
  ProgressPort port(files.columns, progress, files.roles);
  SaveTableSteps steps(files, progress, port);
  return RunTask(&progress, [&] { return body(port, steps, progress); }, &files.roles);
}
