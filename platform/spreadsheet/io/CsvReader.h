#pragma once
// Reads delimited text (csv or txt) into a one-sheet Workbook.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/model/Model.h"
#include "platform/spreadsheet/io/CellBudget.h"

namespace spreadsheet::io {

// The separator of UTF-8 csv text: whichever of ';', ',' and tab occurs most
// often outside quotes in its first line (';' when none, or on a tie).
char DetectCsvSeparator(std::string_view text);
// A plain decimal number ("-12", "3.5", and "3,5" unless ',' separates
// fields) as a number; nullopt for anything else.
std::optional<double> ParseCsvNumber(std::string_view field, char separator);
// Receives each record with its 1-based line number (records, not lines of text).
using CsvRecordSink = std::function<void(int64_t, const std::vector<std::string>&)>;
// Splits UTF-8 csv text RFC-4180 style, one record at a time; throws
// ReadFailure on a quoted field left open or a record of over 16384 fields.
void ForEachCsvRecord(std::string_view text, char separator, const CsvRecordSink& sink);
// All records of `text` at once (for small texts).
std::vector<std::vector<std::string>> SplitCsv(std::string_view text, char separator);
// Decodes `bytes` (UTF-8, or Windows-1251) and adds them as sheet
// `sheetName` to `book`: numbers as numbers, all else as text.
void ReadCsv(std::string_view bytes, const std::string& sheetName, Workbook& book,
             CellBudget& budget);

}  // namespace spreadsheet::io
