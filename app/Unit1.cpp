#include "app/Unit1.h"

#include <QPlainTextEdit>

#include "app/DesktopPort.h"
#include "app/FormCanvas.h"
#include "app/Synchronize.h"
#include "app/TProgressBar.h"
#include "app/Unit2.h"
#include "app/main.h"
#include "excel/ConversionTask.h"
#include "excel/Excel_Class.h"
#include "output/ShortfallReport.h"
#include "platform/automation/Apartment.h"

std::atomic<bool> ProceedFlag{true};

namespace {

// What the worker does between the steps, each on the main thread while it
// waits. Once a stop is asked for, nothing more is shown.
class WorkerSteps : public ConversionSteps {
 public:
  WorkerSteps(TForm1& form, std::string reportPath) : form_(form), reportPath_(std::move(reportPath)) {}

  void Starting() override {
    OnMainThread([this] {
      form_.Canvas->TextOut(10, 10, QStringLiteral("ПРОЦЕСС ПОШЕЛ"));
      if (form_.Form2.CheckBox(1)->isChecked()) form_.dialogs.ShowModal(&form_.Form2);
    });
  }
  std::optional<std::string> PrintoutFile() override {
    std::optional<std::string> file = Prompt("Путь к текстовому файлу", "Полный гамбит1");
    if (file) OnMainThread([&] { form_.LastPrintout = QString::fromStdString(*file); });
    return file;
  }
  void PrintoutRead(const Excel_Class&) override { CheckStop(); }
  std::optional<std::string> JournalFile() override {
    return Prompt("Путь к журналу кроссировок", "Полный гамбит2");
  }
  void TableWritten(const Excel_Class&) override { CheckStop(); }
  void ReportWritten() override {
    OnMainThread([this] {
      QString lines = QString::fromStdString(ReadShortfallReport(reportPath_));
      if (lines.endsWith('\n')) lines.chop(1);
      form_.Memo1->setPlainText(lines);
      form_.Canvas->TextOut(10, 10, QStringLiteral("ПРОЦЕСС ЗАВЕРШЕН"));
    });
  }

 private:
  void CheckStop() {
    if (form_.StopRequested) throw StopRequested();
  }
  void OnMainThread(const std::function<void()>& work) {
    CheckStop();
    Synchronize([&] {
      CheckStop();
      work();
    });
  }
  // The box that says which file to pick, then OpenDialog1. The name is
  // taken while still on the main thread, which owns the dialog.
  std::optional<std::string> Prompt(const char* text, const char* cancelled) {
    std::string chosen;
    OnMainThread([&] {
      form_.dialogs.Message(&form_, QString::fromUtf8(text), QString(), BoxIcon::None);
      if (form_.OpenDialog1.Execute(&form_)) {
        chosen = form_.OpenDialog1.FileName().toStdString();
        return;
      }
      ProceedFlag = false;
      form_.dialogs.Message(&form_, QString::fromUtf8(cancelled), QString(), BoxIcon::None);
    });
    if (!ProceedFlag) return std::nullopt;
    return chosen;
  }

  TForm1& form_;
  const std::string reportPath_;
};

}  // namespace

Thred_Progress::~Thred_Progress() { wait(); }

void Thred_Progress::run() {
  {
    automation::ApartmentScope apartment;
    DesktopPort port(form_);
    try {
      // Decided once, so the memo loads the very file that was written.
      const std::string reportPath = DefaultReportPath();
      WorkerSteps steps(form_, reportPath);
      RunConversionTask(port, steps, reportPath);
    } catch (const StopRequested&) {
    } catch (const TaskEnded&) {
    } catch (const std::exception& e) {
      ShowError(QString::fromUtf8(e.what()));
    } catch (...) {
      ShowError(QString());
    }
  }
  // Raised however the run ended, so the ticker stops and the program can close.
  form_.ProgressBar1->Tag = 1;
}

void Thred_Progress::ShowError(const QString& message) {
  if (form_.StopRequested) return;
  try {
    Synchronize([&] { form_.ShowException(message); });
  } catch (...) {
  }
}
