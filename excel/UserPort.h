#pragma once
// The only way the steps of a task reach a person: message boxes, the choice
// of the command file's destination, the table's column selections and the
// message pump. The desktop program, the command line and the tests each
// supply one.
#include <exception>
#include <optional>
#include <string>

#include "model/ColumnSelections.h"

enum class BoxIcon { None, Error };

// What a port's ProcessMessages raises when the user asked the run to stop:
// it unwinds the steps, which release what they hold and write nothing more.
struct StopRequested : std::exception {
  const char* what() const noexcept override { return "the run was stopped"; }
};


class UserPort {
 public:
  virtual ~UserPort() = default;

  // A modal box with a single OK button; returns when it is closed.
  virtual void ShowMessage(const std::string& text, const std::string& title, BoxIcon icon) = 0;
  // Where to save the command file; nullopt when the user cancels.
  virtual std::optional<std::string> ChooseCommandFile() = 0;
  // The states of CheckBox2 .. CheckBox44, index 0 being CheckBox2.
  virtual ColumnSelections ReadColumnSelections() = 0;
  // Lets pending user-interface work run; raises StopRequested when a stop
  // was asked for, which ends the run there.
  virtual void ProcessMessages() = 0;
  // The detail behind a failure that a box has just reported (a file's
  // reason, say): the command line prints it, a window may leave it out.
  virtual void Note(const std::string& detail) { (void)detail; }
  // A workbook that cannot be opened (the journal): the box, then the
  // reason as a note; the command line says it in one line of its own.
  virtual void WorkbookNotOpened(const std::string& path, const std::string& reason) {
    (void)path;
    ShowMessage("Не могу открыть файл", "", BoxIcon::None);
    Note(reason);
  }
  // The journal's cell (say "A3") holds no integer where `meaning` belongs,
  // told just before the conversion's error goes on.
  virtual void JournalCellRefused(const std::string& path, const std::string& cell, const std::string& meaning) {
    Note("журнал кроссировок " + path + ", ячейка " + cell + ": " + meaning + " должен быть целым числом");
  }
  // Something the result does not show but the user should know, said once
  // the result is saved: a box in a window, a warning on the command line.
  virtual void Warn(const std::string& notice) { ShowMessage(notice, "", BoxIcon::None); }
  // The command file is saved at `path`, with `commands` display commands
  // (one per journal row): a window says so, the command line stays quiet.
  virtual void CommandFileSaved(const std::string& path, int commands) {
    (void)path;
    (void)commands;
  }
};
