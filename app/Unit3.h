#pragma once
// The progress ticker: steps the main window's bar once a second until the
// worker raises the bar's Tag.
#include "app/WorkerThread.h"

class TProgressBar;

class Timer : public WorkerThread {
 public:
  explicit Timer(TProgressBar& bar) : bar_(bar) {}
  ~Timer() override;

 protected:
  void Work() override;

 private:
  TProgressBar& bar_;
};
