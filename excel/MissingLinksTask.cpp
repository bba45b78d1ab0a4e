#include "excel/MissingLinksTask.h"

#include "excel/Excel_Class.h"

std::optional<MissingLinks> RunMissingLinksTask(UserPort& port, ConversionSteps& steps) {
  Excel_Class excel(port);
  if (!ReadConversionInputs(excel, steps)) return std::nullopt;
  return FindMissingLinks(*excel.Points, *excel.Links);
}
