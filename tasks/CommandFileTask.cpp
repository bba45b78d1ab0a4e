/*
 * Runs one journal through WriteCommandFile, with the workbook guard in place before StartExcel
 * adds anything.
 */
#include "tasks/CommandFileTask.h"

#include "excel/Excel_Class.h"
#include "tasks/OwnWorkbooks.h"

void RunCommandFileTask(UserPort& port, const std::string& journalFile) {
  Excel_Class excel(port);
  OwnWorkbooks leftovers(excel);
  excel.StartExcel();
  excel.WriteCommandFile(journalFile);
}
