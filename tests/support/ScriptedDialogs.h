#pragma once
// The dialogs seam answered by a test: every box and dialog is logged in
// order, file dialogs take their answers from a queue (an empty answer, or
// none left, cancels), and a test may act when a form is shown modally.
#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>

#include "app/Dialogs.h"
#include "platform/spreadsheet/view/WorkbookPrompts.h"
#include "results/ResultPrompts.h"

class ScriptedDialogs : public Dialogs, public spreadsheet::view::WorkbookPrompts, public results::ResultPrompts {
 public:
  QStringList log;
  std::deque<QString> files;
  std::deque<QStringList> fileLists;  // for the dialogs that choose several files
  QStringList fileStarts;  // where each file dialog opened
  std::function<void(QDialog*)> onModal;
  std::function<void(const QString&)> onMessage;
  std::function<void(const QString&)> onError;  // while a failure's box is open
  std::deque<spreadsheet::view::SaveAnswer> saveAnswers;  // none left: Отмена
  std::function<void(const QString&)> onAsk;  // while the question about a book is open
  bool desktopHasProgram = true;
  QStringList openedWithDesktop;

  void Message(QWidget*, const QString& text, const QString& title, BoxIcon icon) override {
    log << QStringLiteral("box %1|%2|%3").arg(text, title, icon == BoxIcon::Error ? "error" : "none");
    if (onMessage) onMessage(text);
  }
  void Error(QWidget*, const QString& text) override {
    log << "error " + text;
    if (onError) onError(text);
  }
  QString OpenFile(QWidget*, const QString& start) override { return Answer("open", start); }
  QString SaveFile(QWidget*, const QString& start) override { return Answer("save", start); }
  void ShowModal(QDialog* form) override {
    log << "modal " + form->windowTitle();
    if (onModal) onModal(form);
  }
  spreadsheet::view::WorkbookPrompts& WindowPrompts() override { return *this; }
  results::ResultPrompts& ToolPrompts() override { return *this; }

  QString SaveWorkbookFile(QWidget*, const QString& suggested) override { return Answer("save book", suggested); }
  QString OpenWorkbookFile(QWidget*, const QString& folder) override { return Answer("open book", folder); }
  QString EarlierPrintoutFile(QWidget*, const QString& folder) override { return Answer("open printout", folder); }
  QStringList TrendPrintoutFiles(QWidget*, const QString& folder) override {
    fileStarts << folder;
    QStringList answer;
    if (!fileLists.empty()) {
      answer = fileLists.front();
      fileLists.pop_front();
    }
    log << QStringLiteral("open printouts") + (answer.isEmpty() ? " cancelled" : "");
    return answer;
  }
  QString JournalFile(QWidget*, const QString& folder) override { return Answer("open journal", folder); }
  QString SavePdfFile(QWidget*, const QString& suggested) override { return Answer("save pdf", suggested); }
  spreadsheet::view::SaveAnswer AskToSave(QWidget*, const QString& bookName) override {
    log << "ask " + bookName;
    if (onAsk) onAsk(bookName);
    if (saveAnswers.empty()) return spreadsheet::view::SaveAnswer::Cancel;
    const spreadsheet::view::SaveAnswer answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
  }
  void Tell(QWidget*, const QString& text, bool failure) override {
    log << (failure ? "failure " : "notice ") + text;
  }
  bool OpenWithDesktop(const QString& path) override {
    openedWithDesktop << path;
    return desktopHasProgram;
  }

 private:
  QString Answer(const QString& kind, const QString& start) {
    fileStarts << start;
    QString answer;
    if (!files.empty()) {
      answer = files.front();
      files.pop_front();
    }
    log << kind + (answer.isEmpty() ? " cancelled" : "");
    return answer;
  }
};
