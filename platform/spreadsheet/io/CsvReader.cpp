/*
 * Decodes delimited text, guesses its separator from the first line and stores the fields as cells
 * of a new sheet. CsvSplitter walks the text once, gathering characters in field_ and finished
 * fields in record_, and hands each record to a sink. ReadCsv's sink is StoreRecord, which takes
 * the record number as the row and the field's position as the column.
 */
#include "platform/spreadsheet/io/CsvReader.h"

#include "platform/spreadsheet/io/NumberText.h"
#include "platform/spreadsheet/io/ReadFailure.h"
#include "platform/spreadsheet/io/TextDecoding.h"

namespace spreadsheet::io {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Splits records one at a time, so only one record is ever held.
class CsvSplitter {
 public:
  CsvSplitter(std::string_view text, char separator, const CsvRecordSink& sink)
      : text_(text), separator_(separator), sink_(sink) {}

  void Split() {
    while (at_ < text_.size()) {
      // A quote opens a quoted field only at the field's start; in ab"c it is an ordinary
      // character. Text after a closing quote joins the same field, so "a"b gives ab.
      if (text_[at_] == '"' && field_.empty()) {
        ReadQuoted();
      } else if (text_[at_] == separator_) {
        EndField();
        ++at_;
      } else if (text_[at_] == '\r' || text_[at_] == '\n') {
        EndRecord();
        // CR LF counts as one line end, so it does not produce an extra empty record.
        at_ += text_.compare(at_, 2, "\r\n") == 0 ? 2 : 1;
      } else {
        field_ += text_[at_++];
      }
    }
    // Stores a last record that has no line end. After "a;" the record already holds a field, so
    // an empty second one is added; after a final line end nothing is pending.
    if (!field_.empty() || !record_.empty()) EndRecord();
  }

 private:
  void ReadQuoted() {
    for (++at_; at_ < text_.size(); ++at_) {
      if (text_[at_] != '"') {
        field_ += text_[at_];
      } else if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
        field_ += '"';
        ++at_;
      } else {
        ++at_;
        return;
      }
    }
    throw ReadFailure("line " + std::to_string(line_) +
                      ": a quoted field is not closed");
  }
  void EndField() {
    if (record_.size() >= static_cast<size_t>(kMaxColumns))
      throw ReadFailure("line " + std::to_string(line_) + " has more than 16384 fields");
    record_.push_back(std::move(field_));
    field_.clear();
  }
  void EndRecord() {
    EndField();
    // The record is cleared right after the call, so a sink must copy what it wants to keep. An
    // empty line arrives as one empty field and still advances the number, which keeps later rows
    // in place.
    sink_(line_++, record_);
    record_.clear();
  }

  std::string_view text_;
  char separator_;
  size_t at_ = 0;
  std::string field_;
  std::vector<std::string> record_;
  const CsvRecordSink& sink_;
  int64_t line_ = 1;
};

void StoreRecord(const std::vector<std::string>& record, int64_t row, char separator,
                 Sheet& sheet, CellBudget& budget) {
  if (row > kMaxRows) throw ReadFailure("more than 1048576 lines");
  for (size_t i = 0; i < record.size(); ++i) {
    // Empty fields take no cell but keep their column: "a;;5" fills columns 1 and 3.
    if (record[i].empty()) continue;
    const auto number = ParseCsvNumber(record[i], separator);
    budget.Store(sheet, row, static_cast<int64_t>(i) + 1,
                 number ? CellValue(*number) : CellValue(record[i]));
  }
}

}  // namespace

char DetectCsvSeparator(std::string_view text) {
  size_t semicolons = 0, commas = 0, tabs = 0;
  bool quoted = false;
  for (char c : text) {
    // A doubled quote flips the state twice and so leaves it unchanged.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    semicolons += c == ';';
    commas += c == ',';
    tabs += c == '\t';
  }
  // Semicolons win any tie they share for the lead, and commas win a tie with tabs alone.
  if (commas > semicolons && commas >= tabs) return ',';
  if (tabs > semicolons && tabs > commas) return '\t';
  return ';';
}

// Checks the shape first and rewrites a decimal comma as a point, since ParseNumber knows only the
// point. With ';' as separator "-3,5" becomes "-3.5" and then -3.5. "1.", ".5" and "1e5" are
// refused here and so stay text.
std::optional<double> ParseCsvNumber(std::string_view field, char separator) {
  size_t at = field.size() > 0 && (field[0] == '-' || field[0] == '+') ? 1 : 0;
  const size_t intStart = at;
  while (at < field.size() && IsDigit(field[at])) ++at;
  if (at == intStart) return std::nullopt;
  std::string plain(field.substr(0, at));
  if (at < field.size() && (field[at] == '.' || (field[at] == ',' && separator != ','))) {
    const size_t fracStart = ++at;
    while (at < field.size() && IsDigit(field[at])) ++at;
    if (at == fracStart) return std::nullopt;
    plain += '.';
    plain += field.substr(fracStart, at - fracStart);
  }
  if (at != field.size()) return std::nullopt;
  return ParseNumber(plain);
}

void ForEachCsvRecord(std::string_view text, char separator, const CsvRecordSink& sink) {
  CsvSplitter(text, separator, sink).Split();
}

std::vector<std::vector<std::string>> SplitCsv(std::string_view text, char separator) {
  std::vector<std::vector<std::string>> records;
  ForEachCsvRecord(text, separator, [&](int64_t, const std::vector<std::string>& record) {
    records.push_back(record);
  });
  return records;
}

void ReadCsv(std::string_view bytes, const std::string& sheetName, Workbook& book,
             CellBudget& budget) {
  const std::string text = DecodeToUtf8(bytes);
  const char separator = DetectCsvSeparator(text);
  Sheet& sheet = book.AddSheet(sheetName);
  ForEachCsvRecord(text, separator, [&](int64_t line, const std::vector<std::string>& record) {
    StoreRecord(record, line, separator, sheet, budget);
  });
}

}  // namespace spreadsheet::io
