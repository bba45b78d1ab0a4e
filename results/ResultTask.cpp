#include "results/ResultTask.h"

#include <QPointer>
#include <QStringList>

#include "excel/Excel_Class.h"
#include "platform/automation/Apartment.h"
#include "platform/qt/MainThread.h"

namespace results {

namespace {

// Boxes and their details are kept for one message at the end; the pump
// only looks for a stop.
class CollectingPort : public UserPort {
 public:
  CollectingPort(ColumnSelections columns, const std::atomic<bool>& stop) : columns_(columns), stop_(stop) {}
  void ShowMessage(const std::string& text, const std::string&, BoxIcon) override {
    messages << QString::fromStdString(text);
  }
  std::optional<std::string> ChooseCommandFile() override { return std::nullopt; }
  ColumnSelections ReadColumnSelections() override { return columns_; }
  void ProcessMessages() override {
    if (stop_) throw StopRequested{};
  }
  void Note(const std::string& detail) override { messages << QString::fromStdString(detail); }

  QStringList messages;

 private:
  ColumnSelections columns_;
  const std::atomic<bool>& stop_;
};

}  // namespace

ResultTask::ResultTask(ColumnSelections columns, Body body, QObject* parent)
    : QObject(parent), columns_(columns), body_(std::move(body)) {}

ResultTask::~ResultTask() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void ResultTask::Start() { thread_ = std::thread([this] { Run(); }); }

void ResultTask::Post(std::function<void()> work) {
  // The task outlives its thread, so the pointer is taken while it lives.
  mainthread::Post([task = QPointer<ResultTask>(this), work = std::move(work)] {
    if (task) work();
  });
}

void ResultTask::Run() {
  automation::ApartmentScope apartment;
  CollectingPort port(columns_, stop_);
  QStringList failure;
  bool stopped = false;
  try {
    body_(port, *this);
  } catch (const StopRequested&) {
    stopped = true;
  } catch (const TaskEnded&) {
    // The boxes have said why.
  } catch (const std::exception& e) {
    failure << QString::fromUtf8(e.what());
  }
  if (stopped) return;
  const QString text = (port.messages + failure).join('\n');
  Post([this, text] {
    if (thread_.joinable()) thread_.join();
    emit Finished(text);
  });
}

}  // namespace results
