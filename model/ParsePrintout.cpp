// The printout step of the conversion: the file's blocks become records of Points.
#include "excel/Excel_Class.h"
#include "model/PrintoutParser.h"

#include <memory>

#include "platform/files/MappedFile.h"

void Excel_Class::ParsePrintout(const std::string& fileName) {
  // Mapped, and handed back as the parse moves on: a printout of 100,000
  // links is larger than everything else a conversion holds.
  const std::unique_ptr<files::MappedFile> file = MapPrintoutFile(fileName);
  ParsePrintoutText(file->bytes(), *Points, [&](size_t settled) { file->release(settled); });
}
