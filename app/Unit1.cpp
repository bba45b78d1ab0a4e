#include "app/Unit1.h"

#include "app/DesktopPort.h"
#include "app/WorkerHost.h"
#include "tasks/ConversionTask.h"
#include "excel/Excel_Class.h"
#include "output/CoverageNotice.h"
#include "output/JournalGapNotice.h"
#include "output/PlacementNotice.h"
#include "output/ShortfallReport.h"
#include "platform/qt/MainThread.h"
#include "platform/automation/Apartment.h"

std::atomic<bool> ProceedFlag{true};

namespace {

// What the worker does between the steps, each on the main thread while it
// waits.
class WorkerSteps : public ConversionSteps {
 public:
  WorkerSteps(WorkerHost& host, std::string reportPath, std::atomic<int>& tag)
      : host_(host), reportPath_(std::move(reportPath)), tag_(tag) {}

  void Starting() override {
    OnMainThread(host_, [this] { host_.ShowStartNotice(); });
  }
  std::optional<std::string> PrintoutFile() override {
    printout_ = AskForFile("Путь к текстовому файлу", "Полный гамбит1");
    return printout_;
  }
  void PrintoutRead(const Excel_Class& excel) override {
    placementNotice_ = PlacementNotice(excel.Placement, printout_.value_or(std::string()));
    CheckStop();
  }
  void JournalRead(const Excel_Class& excel, const std::string& journal) override {
    gapNotice_ = JournalGapNotice(excel.PastEnd, journal);
  }
  std::optional<std::string> JournalFile() override {
    return AskForFile("Путь к журналу кроссировок", "Полный гамбит2");
  }
  void TableWritten(const Excel_Class& excel, const TaskResult& result) override {
    // Shown even when a stop came meanwhile: the table is complete.
    mainthread::Synchronize([&] { host_.ShowResult(result); });
    CheckStop();
    notice_ = CoverageNotice(MeasureCoverage(*excel.Points, *excel.Links), printout_.value_or(std::string()));
  }
  void ReportWritten() override {
    // The run's work is done: the bar stops, also while the notices below are open.
    tag_ = 1;
    QString lines = QString::fromStdString(ReadShortfallReport(reportPath_));
    if (lines.endsWith('\n')) lines.chop(1);
    OnMainThread(host_, [&] { host_.ShowEndNotice(lines); });
    for (const std::string& text : {notice_, placementNotice_, gapNotice_}) {
      if (text.empty()) continue;
      const QString notice = QString::fromStdString(text);
      OnMainThread(host_, [&] { host_.ShowBox(notice, QString(), BoxIcon::None); });
    }
  }

 private:
  void CheckStop() {
    if (host_.IsStopRequested()) throw StopRequested();
  }
  // The name chosen, or nullopt when the prompt was cancelled.
  std::optional<std::string> AskForFile(const char* prompt, const char* cancelled) {
    std::optional<std::string> chosen;
    OnMainThread(host_, [&] {
      const std::optional<QString> file = host_.AskForFile(QString::fromUtf8(prompt), QString::fromUtf8(cancelled));
      if (file)
        chosen = file->toStdString();
      else
        ProceedFlag = false;
    });
    if (!ProceedFlag) return std::nullopt;
    return chosen;
  }

  WorkerHost& host_;
  const std::string reportPath_;
  std::atomic<int>& tag_;  // the ticker's stop flag
  std::optional<std::string> printout_;
  std::string notice_;  // what the table does not show: a printout without the journal's links
  std::string placementNotice_;  // blocks out of the layout's place
  std::string gapNotice_;  // journal rows left unread below an empty cell in column A
};

}  // namespace

Thred_Progress::~Thred_Progress() { Join(); }

void Thred_Progress::Work() {
  {
    automation::ApartmentScope apartment;
    DesktopPort port(host_);
    try {
      // Decided once, so the memo loads the very file that was written.
      const std::string reportPath = DefaultReportPath();
      WorkerSteps steps(host_, reportPath, tag_);
      RunConversionTask(port, steps, reportPath);
    } catch (const StopRequested&) {
    } catch (const TaskEnded&) {
    } catch (const std::exception& e) {
      tag_ = 1;  // the bar stops before the box is shown
      ReportError(QString::fromUtf8(e.what()));
    } catch (...) {
      tag_ = 1;
      ReportError(QString());
    }
  }
  // Raised however the run ended, so the ticker stops and the program can close.
  tag_ = 1;
}

void Thred_Progress::ReportError(const QString& message) {
  try {
    OnMainThread(host_, [&] { host_.ShowError(message); });
  } catch (...) {
  }
}
