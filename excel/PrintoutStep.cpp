// The printout step of the conversion: the file's blocks become records of Points.
#include "excel/Excel_Class.h"
#include "model/PrintoutParser.h"

void Excel_Class::ParsePrintout(const std::string& fileName) {
  Placement = {};
  ParsePrintoutFile(fileName, *Points, &Placement);
}
