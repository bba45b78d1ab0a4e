#pragma once
// What the workbook window asks of the person in front of it, behind one
// interface so that a test can answer instead.
#include <QString>

class QWidget;

namespace spreadsheet::view {

enum class SaveAnswer { Save, DontSave, Cancel };

// The title of every box of the windows, a failure or a notice: the program's name.
inline QString BoxTitle() { return QStringLiteral("pcmac"); }

// The filter of the dialogs that open a workbook: the kinds the application reads.
QString WorkbookFileFilter();

class WorkbookPrompts {
 public:
  virtual ~WorkbookPrompts() = default;
  // Where to save a workbook as xlsx, the dialog starting on `suggested`;
  // empty when the user cancels.
  virtual QString SaveWorkbookFile(QWidget* parent, const QString& suggested) = 0;
  // A workbook file to open, the dialog starting in `folder`; empty when the
  // user cancels.
  virtual QString OpenWorkbookFile(QWidget* parent, const QString& folder) = 0;
  // Where to write a sheet as PDF, the dialog starting on `suggested`; empty
  // when the user cancels.
  virtual QString SavePdfFile(QWidget* parent, const QString& suggested) = 0;
  // "Сохранить изменения в книге NAME?" with Сохранить / Не сохранять / Отмена.
  virtual SaveAnswer AskToSave(QWidget* parent, const QString& bookName) = 0;
  // A box with OK: a failure's reason, or a notice.
  virtual void Tell(QWidget* parent, const QString& text, bool failure) = 0;
  // Opens the file with the desktop's program for its kind; false, with
  // nothing started, when none is registered for it.
  virtual bool OpenWithDesktop(const QString& path) = 0;
};

// The real ones: QFileDialog, QMessageBox, the desktop's xdg tools.
class QtWorkbookPrompts : public WorkbookPrompts {
 public:
  QString SaveWorkbookFile(QWidget* parent, const QString& suggested) override;
  QString OpenWorkbookFile(QWidget* parent, const QString& folder) override;
  QString SavePdfFile(QWidget* parent, const QString& suggested) override;
  SaveAnswer AskToSave(QWidget* parent, const QString& bookName) override;
  void Tell(QWidget* parent, const QString& text, bool failure) override;
  bool OpenWithDesktop(const QString& path) override;
};

}  // namespace spreadsheet::view
