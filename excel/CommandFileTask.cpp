/*
 * Runs the command file's step on a connection of its own and closes its workbooks whether the
 * step returns or throws.
 */
#include "excel/CommandFileTask.h"

#include "excel/Excel_Class.h"

void RunCommandFileTask(UserPort& port, const std::string& journalFile) {
  Excel_Class excel(port);
  excel.StartExcel();
  try {
    excel.WriteCommandFile(journalFile);
  } catch (...) {
    excel.CloseOwnWorkbooks();
    throw;
  }
  excel.CloseOwnWorkbooks();
}
