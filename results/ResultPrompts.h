#pragma once
// What the engineer's tools in the workbook window ask for beside the
// window's own questions: the files a comparison or a trend is made from.
// Behind one interface so that a test can answer instead.
#include <QString>
#include <QStringList>

class QWidget;

namespace results {

class ResultPrompts {
 public:
  virtual ~ResultPrompts() = default;
  // The earlier printout to compare a result with, the dialog starting in
  // `folder`; empty when the user cancels.
  virtual QString EarlierPrintoutFile(QWidget* parent, const QString& folder) = 0;
  // The printouts of a trend, chosen together in one dialog that starts in
  // `folder`; empty when the user cancels.
  virtual QStringList TrendPrintoutFiles(QWidget* parent, const QString& folder) = 0;
  // The cross-connection journal, the dialog starting in `folder`; empty
  // when the user cancels.
  virtual QString JournalFile(QWidget* parent, const QString& folder) = 0;
};

// The real ones: QFileDialog.
class QtResultPrompts : public ResultPrompts {
 public:
  QString EarlierPrintoutFile(QWidget* parent, const QString& folder) override;
  QStringList TrendPrintoutFiles(QWidget* parent, const QString& folder) override;
  QString JournalFile(QWidget* parent, const QString& folder) override;
};

}  // namespace results
