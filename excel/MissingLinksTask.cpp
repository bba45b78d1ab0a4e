#include "excel/MissingLinksTask.h"

#include "excel/Excel_Class.h"

std::optional<MissingLinks> RunMissingLinksTask(UserPort& port, ConversionSteps& steps) {
  Excel_Class excel(port);
  std::optional<MissingLinks> found;
  try {
    if (ReadConversionInputs(excel, steps)) found = FindMissingLinks(*excel.Points, *excel.Links);
  } catch (...) {
    excel.CloseOwnWorkbooks();
    throw;
  }
  // The workbook the steps added holds nothing anyone asked for; a window
  // sharing the application must not be left with it.
  excel.CloseOwnWorkbooks();
  return found;
}
