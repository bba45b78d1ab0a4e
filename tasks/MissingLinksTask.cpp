#include "tasks/MissingLinksTask.h"

#include "excel/Excel_Class.h"
#include "tasks/OwnWorkbooks.h"

std::optional<MissingLinks> RunMissingLinksTask(UserPort& port, ConversionSteps& steps) {
  Excel_Class excel(port);
  // The workbook the steps added holds nothing anyone asked for; a window
  // sharing the application must not be left with it.
  OwnWorkbooks leftovers(excel);
  std::optional<MissingLinks> found;
  if (ReadConversionInputs(excel, steps)) found = FindMissingLinks(*excel.Points, *excel.Links);
  return found;
}
