// The shortfall report's step, at ReportPath or the default place.
#include "excel/Excel_Class.h"
#include "output/ShortfallReport.h"

void Excel_Class::WriteShortfallReport() {
  SaveShortfallReport(Links->Count() - Points->Count(), ReportPath.empty() ? DefaultReportPath() : ReportPath);
}
