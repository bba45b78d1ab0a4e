#include "tasks/MissingLinksTask.h"

#include "excel/Excel_Class.h"
#include "tasks/OwnApplication.h"
#include "tasks/OwnWorkbooks.h"

std::optional<MissingLinks> RunMissingLinksTask(UserPort& port, ConversionSteps& steps,
                                                automation::Value application) {
  Excel_Class excel(port);
  UseOwnApplication(excel, std::move(application));
  // The workbook the steps added holds nothing anyone asked for: it is not left behind.
  OwnWorkbooks leftovers(excel);
  std::optional<MissingLinks> found;
  if (ReadConversionInputs(excel, steps)) found = FindMissingLinks(*excel.Points, *excel.Links);
  return found;
}
