#pragma once
// The conversion worker: runs the conversion task step by step on its own
// thread. It reaches the user only through the main window's host
// interface, on the main thread, and stops at the next call once a stop was
// asked for.
#include <atomic>

#include "app/WorkerThread.h"

class WorkerHost;

// False once the user cancelled a file prompt; a new run starts it true again.
extern std::atomic<bool> ProceedFlag;

class Thred_Progress : public WorkerThread {
 public:
  // `tag` is the ticker's stop flag (the Tag of ProgressBar1), raised as the
  // worker's last action however the run ended.
  Thred_Progress(WorkerHost& host, std::atomic<int>& tag) : host_(host), tag_(tag) {}
  ~Thred_Progress() override;

 protected:
  void Work() override;

 private:
  void ReportError(const QString& message);

  WorkerHost& host_;
  std::atomic<int>& tag_;
};
