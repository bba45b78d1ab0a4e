#pragma once
// The journal's rows as records: two LTG numbers, a PDC link number and a
// direction a row, read cell by cell from the journal's first sheet.
#include <functional>
#include <string>

#include "model/Records.h"
#include "model/sTeck.h"
#include "platform/automation/Value.h"

// Told which cell of the journal ("A3") holds no integer and what it should
// hold ("первый номер LTG"), just before the conversion's error goes on.
using JournalCellNote = std::function<void(const std::string& cell, const std::string& meaning)>;

// Pushes rows 3 .. end - 1 of sheet onto links. A number that does not
// convert stops the read with ConvertError, before the cells to its right
// are fetched; note hears of it first.
void ReadJournalRows(const automation::Value& sheet, int end, const JournalCellNote& note,
                     sTeck<Small_tApoint>& links);
