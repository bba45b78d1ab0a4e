#pragma once
// The fuzz targets' bodies, shared by the libFuzzer programs and by the test
// that replays the committed corpora. Each takes any bytes and returns when
// the code under test read them or refused them as it should; it throws
// fuzz::Fault when a result breaks a rule the code promises, and any other
// exception that escapes is a fault as well.
#include <stdexcept>
#include <string_view>

namespace fuzz {

struct Fault : std::logic_error {
  using std::logic_error::logic_error;
};

// ParsePrintoutText on the bytes, its records checked against the text.
void PrintoutParser(std::string_view bytes);
// readCsv on the bytes, the sheet checked against the decoded text.
void CsvReader(std::string_view bytes);
// The bytes as a whole file, saved under each workbook extension and none.
void WorkbookReader(std::string_view bytes);
// The bytes as one XML part (sheet, shared strings, workbook, styles, ods
// content) of an otherwise valid package.
void WorkbookXml(std::string_view bytes);

struct Target {
  const char* name;  // also the folder under fuzz/corpus and fuzz/regressions
  void (*run)(std::string_view);
};

inline constexpr Target kTargets[] = {
    {"printout_parser", PrintoutParser},
    {"csv_reader", CsvReader},
    {"workbook_reader", WorkbookReader},
    {"workbook_xml", WorkbookXml},
};

}  // namespace fuzz
