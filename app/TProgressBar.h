#pragma once
// The progress bar of the main window. Its Tag is the conversion's stop flag:
// 0 while a conversion runs, 1 once the worker is done; the main thread, the
// worker and the ticker share it without a lock.
#include <QProgressBar>
#include <atomic>

class TProgressBar : public QProgressBar {
  Q_OBJECT

 public:
  explicit TProgressBar(QWidget* parent = nullptr) : QProgressBar(parent) { setValue(minimum()); }

  std::atomic<int> Tag{0};
  static constexpr int Step = 10;

 public slots:
  // One step forward; past the maximum it starts again from the minimum.
  void StepIt();
};
