#pragma once
// The conversion worker: runs the conversion task step by step on its own
// thread, and reaches the user only through synchronised calls.
#include <QThread>
#include <atomic>

class TForm1;

// False once the user cancelled a file prompt; a new run starts it true again.
extern std::atomic<bool> ProceedFlag;

class Thred_Progress : public QThread {
  Q_OBJECT

 public:
  explicit Thred_Progress(TForm1& form) : form_(form) {}
  ~Thred_Progress() override;

 protected:
  void run() override;

 private:
  // An error that ended the run, in the standard error box on the main thread.
  void ShowError(const QString& message);

  TForm1& form_;
};
