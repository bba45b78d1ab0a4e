// The comparison's step: its table written as WriteTable writes one.
#include "excel/Excel_Class.h"
#include "excel/ExcelTableSink.h"
#include "output/ComparisonTable.h"
#include "platform/automation/CallForms.h"

// Needs Points filled and Book open, as ReadConversionInputs leaves them.
ComparisonCounts Excel_Class::WriteComparison(const Comparison& comparison) {
  Port().ProcessMessages();
  Columns = Port().ReadColumnSelections();
  ExcelTableSink sink(*this);
  const ComparisonCounts counts = WriteComparisonTable(sink, Book, *Points, Columns, comparison);
  // The application is shown only once the table is complete.
  if (App.IsObject()) automation::WriteBool(App, "Visible", true);
  return counts;
}
