#pragma once
// The comparison of two printouts as a statistics table: the newer one's
// rows, each counter cell showing how far it moved since the older one, and
// a sheet of the links that are gone.
#include "model/ColumnSelections.h"
#include "model/Comparison.h"
#include "model/Records.h"
#include "model/sTeck.h"
#include "output/TableSink.h"
#include "platform/automation/Value.h"

// Writes comparison (of points, the newer printout matched with the journal,
// and an older one) into book through sink: the statistics sheets with the
// moves as counter cells, then the links gone on the third sheet, which it
// names "Пропали" (added when the workbook has two), and the book's kind as
// a comparison. It neither reads the selections nor makes the application
// visible.
ComparisonCounts WriteComparisonTable(TableSink& sink, const automation::Value& book,
                                      const sTeck<tApoint>& points, const ColumnSelections& selected,
                                      const Comparison& comparison);
