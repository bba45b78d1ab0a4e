#pragma once
// A task over a result's printout and journal (a comparison, the missing
// links), run on a thread of its own so that the window keeps painting. Its
// boxes are kept and handed over when it ends, its columns are the result's, and
// deleting it stops the run and waits for it.
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <thread>

#include "excel/UserPort.h"

namespace results {

class ResultTask : public QObject {
  Q_OBJECT

 public:
  // Runs on the task's thread, inside an automation apartment; it may post
  // work back through the task.
  using Body = std::function<void(UserPort& port, ResultTask& task)>;

  ResultTask(ColumnSelections columns, Body body, QObject* parent = nullptr);
  ~ResultTask() override;

  void Start();
  // Runs `work` on the thread this object lives on, soon; safe to call from
  // the body. Nothing runs once the task is deleted.
  void Post(std::function<void()> work);

 signals:
  // On the object's thread: what the run's boxes said and why it failed,
  // empty when it went without a word. A run stopped by deleting the task
  // tells nothing.
  void Finished(const QString& messages);

 private:
  void Run();

  ColumnSelections columns_;
  Body body_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
};

}  // namespace results
