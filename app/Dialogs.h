#pragma once
// Every modal box and dialog of the desktop program goes through one object,
// so that a test can answer them instead of a person: the forms' boxes and
// file dialogs here, and beside them the workbook window's questions and
// its tools'.
#include <QString>

#include "excel/UserPort.h"
#include "platform/spreadsheet/view/WorkbookPrompts.h"
#include "results/ResultPrompts.h"

class QDialog;
class QWidget;

using spreadsheet::view::BoxTitle;

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A box with a single OK button. An empty title leaves the title bar empty.
  virtual void Message(QWidget* parent, const QString& text, const QString& title, BoxIcon icon) = 0;
  // The application's standard error box: BoxTitle(), the error icon, OK.
  virtual void Error(QWidget* parent, const QString& text) = 0;
  // The file chosen in an open or save dialog that starts on `start`; empty
  // when the user cancels.
  virtual QString OpenFile(QWidget* parent, const QString& start) = 0;
  virtual QString SaveFile(QWidget* parent, const QString& start) = 0;
  // Shows a form modally and returns when it is closed.
  virtual void ShowModal(QDialog* form) = 0;
  // What the workbook window asks, and what its tools ask.
  virtual spreadsheet::view::WorkbookPrompts& WindowPrompts() = 0;
  virtual results::ResultPrompts& ToolPrompts() = 0;
};

// The real ones: QMessageBox, QFileDialog, QDialog::exec, and the window's.
class QtDialogs : public Dialogs {
 public:
  void Message(QWidget* parent, const QString& text, const QString& title, BoxIcon icon) override;
  void Error(QWidget* parent, const QString& text) override;
  QString OpenFile(QWidget* parent, const QString& start) override;
  QString SaveFile(QWidget* parent, const QString& start) override;
  void ShowModal(QDialog* form) override;
  spreadsheet::view::WorkbookPrompts& WindowPrompts() override { return window_; }
  results::ResultPrompts& ToolPrompts() override { return tools_; }

 private:
  spreadsheet::view::QtWorkbookPrompts window_;
  results::QtResultPrompts tools_;
};

// A file dialog kept for the whole program run, so that it opens on the file
// chosen last (OpenDialog1, SaveDialog1).
class FileDialog {
 public:
  enum class Kind { Open, Save };
  FileDialog(Dialogs& dialogs, Kind kind) : dialogs_(dialogs), kind_(kind) {}
  // Shows the dialog; false when the user cancels, FileName() unchanged.
  bool Execute(QWidget* parent);
  const QString& FileName() const { return fileName_; }
  // Where the dialog opens next.
  void SetFileName(const QString& name) { fileName_ = name; }

 private:
  Dialogs& dialogs_;
  Kind kind_;
  QString fileName_;
};
