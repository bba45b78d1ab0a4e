#pragma once
// The statistics table of one printout: each selected counter's value as
// read, red bold when it is not zero, "err" where it could not be read.
#include "model/ColumnSelections.h"
#include "model/Records.h"
#include "model/sTeck.h"
#include "output/TableSink.h"

// WriteStatisticsSheets with the counters' own values as their cells.
void WriteCounterTable(TableSink& sink, const sTeck<tApoint>& points, const ColumnSelections& selected);
