#pragma once
// The progress ticker: steps the main window's bar once a second until the
// worker raises the bar's Tag.
#include <QThread>

class TProgressBar;

class Timer : public QThread {
  Q_OBJECT

 public:
  explicit Timer(TProgressBar& bar) : bar_(bar) {}
  ~Timer() override;

 protected:
  void run() override;

 private:
  TProgressBar& bar_;
};
