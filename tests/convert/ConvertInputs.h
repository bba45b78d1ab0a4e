/*
 * Builds both inputs of a conversion from the same known records, runs the built program and reads
 * a workbook back for comparison. Block lays a record out as fixed-column text through Place and
 * Row, PrintoutText joins the blocks into one printout, and WriteJournal saves link rows as a
 * workbook. RunPcmac waits for its child process, so the captured output is complete when it is
 * read. ReadWithOpenpyxl runs a Python script and turns its tab-separated lines, by way of Fields
 * and Unescape, into a ReadBack. That reading does not go through the embedded engine, so a
 * mistake in the engine cannot hide itself there.
 */
#pragma once
// The inputs of a conversion made from known records, the built pcmac run
// on them, and its statistics workbook read back by openpyxl.
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "tests/support/TempDir.h"
#include "tests/table/ExpectedTable.h"

// POSIX leaves this declaration to the program. It has to stand outside the namespace: inside, it
// would name a different variable.
extern char** environ;

namespace convert_test {

// A line with text placed from a 1-based column, padded with blanks to reach it.
inline std::string Place(std::string line, int column, const std::string& text) {
  // The column must be 1 or more. Place("AIN", 19, "  17") pads the line to 18 characters and the
  // text then takes columns 19 to 22.
  const size_t from = static_cast<size_t>(column - 1);
  if (line.size() < from) line.resize(from, ' ');
  // Overwrites what already stands there and lets the text run past the end. The count is cut to
  // what is left of the line, and is 0 when the text begins right at its end.
  line.replace(from, std::min(text.size(), line.size() - from), text);
  return line;
}

// Writes a label and then one number per column, taking the two lists in step, so there must be at
// least as many values as columns.
inline std::string Row(const std::string& label, std::initializer_list<int> columns,
                       std::initializer_list<int32_t> values) {
  std::string line = label;
  auto value = values.begin();
  for (int column : columns) {
    char field[16];
    // Numbers are right-aligned in four characters, so a column is where the field starts and not
    // where the digits do: 17 at column 19 has its digits in columns 21 and 22. A longer number
    // widens the field to the right.
    std::snprintf(field, sizeof field, "%4d", *value++);
    line = Place(line, column, field);
  }
  return line;
}

// The exchange's block for a record: the standard layout for Layout 0, the
// one with a DERCO row otherwise. A record marked failed gets an address the
// parser cannot read.
inline std::vector<std::string> Block(const tApoint& p) {
  // Each row is set by its index, and the indexes not filled stay as blank lines. This keeps the
  // distances between the rows fixed, so a row must not be added by pushing to the end.
  std::vector<std::string> b(41);
  b[1] = "TEST/EXCH  EWSD                          24-03-14  10:15:02";
  b[4] = "KELV4  JOB 4711  EXEC'D";
  b[6] = "PCM LINK ALARM COUNTERS";
  // The blank inside "1 -2" is what spoils the address. The counters below are still written from
  // the record.
  b[7] = p.Ltg1 == -1 ? "<DISPPCMAC:LTG=1 -2,PDCLNK=3;"
                      : "<DISPPCMAC:LTG=" + std::to_string(p.Ltg1) + "-" + std::to_string(p.Ltg2) +
                            ",PDCLNK=" + std::to_string(p.PdcLink) + ";";
  b[40] = "END JOB 4711";
  // The two kinds of counter rows differ in where their four numbers start. The one-number and
  // two-number rows further down reuse the first columns of the narrow kind, 20 and 29.
  auto wide = [](const char* label, const int32_t (&v)[4]) {
    return Row(label, {19, 30, 43, 53}, {v[0], v[1], v[2], v[3]});
  };
  auto narrow = [](const char* label, const int32_t (&v)[4]) {
    return Row(label, {20, 29, 38, 47}, {v[0], v[1], v[2], v[3]});
  };
  b[13] = wide("AIN", p.Ain);
  b[14] = wide("SYN", p.Syn);
  if (p.Layout == 0) {
    b[15] = wide("SSYN", p.Ssyn);
    b[16] = wide("D-BIT", p.DBit);
    b[17] = wide("SD-BIT", p.SdBit);
    b[18] = wide("SN-BIT", p.SnBit);
    b[19] = wide("INC LOSS", p.IncLoss);
    b[20] = wide("AIS MULT", p.AisMult);
    b[22] = "ERROR COUNTERS";
    b[24] = narrow("ERCO", p.Erco);
    b[29] = Row("HDB3-5", {20, 29}, {p.Hdb35Seconds, p.Hdb35Minutes});
    b[30] = Row("HDB3-3", {20, 29}, {p.Hdb33Seconds, p.Hdb33Minutes});
    b[34] = Row("CAPCTL", {20, 29}, {p.CapctlBlocking, p.CapctlRelease});
    b[38] = Row("SLIP", {29}, {p.Slip});
  } else {
    // With the DERCO row the same record fields appear under other labels: Ssyn as DAIS, DBit as
    // DSYN and AisMult as DERCO. SdBit has no row here, so a value set in it is lost from the
    // printout.
    b[15] = wide("DAIS", p.Ssyn);
    b[16] = wide("DSYN", p.DBit);
    b[17] = wide("INC LOSS", p.IncLoss);
    b[18] = wide("SN-BIT", p.SnBit);
    b[21] = narrow("ERCO", p.Erco);
    b[22] = narrow("DERCO", p.AisMult);
    b[26] = Row("HDB3-5", {20, 29}, {p.Hdb35Seconds, p.Hdb35Minutes});
    b[27] = Row("HDB3-3", {20, 29}, {p.Hdb33Seconds, p.Hdb33Minutes});
    b[31] = Row("CAPCTL", {20, 29}, {p.CapctlBlocking, p.CapctlRelease});
    b[35] = Row("SLIP", {29}, {p.Slip});
  }
  return b;
}

// The blocks, CR LF after every line, and the lines the exchange adds after them.
inline std::string PrintoutText(const std::vector<tApoint>& records) {
  std::string text;
  for (const tApoint& p : records)
    for (const std::string& line : Block(p)) text += line + "\r\n";
  for (const char* line : {"", "<DECOUTDIV;", "", "<ENDFILE;", ""}) text += std::string(line) + "\r\n";
  return text;
}

// One link of the journal: the three numbers that form its key, and the direction that belongs to
// them.
struct JournalRow {
  int32_t ltg1, ltg2, pdcLink;
  std::string direction;
};

// Saved by the embedded application: two title rows, then one row per link.
// The calling thread must be inside an automation apartment.
inline void WriteJournal(const std::string& path, const std::vector<JournalRow>& rows) {
  using namespace automation;
  const Value app{CreateObject("Excel.Application")};
  const Value book = Read(Read(app, "WorkBooks"), "Add");
  const Value sheet = ReadByInt(book, "WorkSheets", 1);
  auto put = [&](int row, int column, const std::string& text) {
    WriteText(ReadByInts(sheet, "Cells", row, column), "Value", text);
  };
  put(1, 1, "Журнал кроссировок");
  const char* titles[] = {"LTG1", "LTG2", "PDC", "Направление"};
  for (int c = 0; c < 4; ++c) put(2, c + 1, titles[c]);
  // Rows 1 and 2 hold the titles, so the links start at row 3 without a gap. Numbers are handed
  // over as text, like the titles.
  int r = 3;
  for (const JournalRow& row : rows) {
    put(r, 1, std::to_string(row.ltg1));
    put(r, 2, std::to_string(row.ltg2));
    put(r, 3, std::to_string(row.pdcLink));
    put(r, 4, row.direction);
    ++r;
  }
  // Saving has to come before closing, since the workbook is gone from the application afterwards.
  CallWithText(book, "SaveAs", path);
  Call(book, "Close");
}

// What one finished run left behind: its exit status and the whole of both output streams.
struct PcmacResult {
  int status;  // exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs the built pcmac with these arguments, nothing on its standard input.
inline PcmacResult RunPcmac(const TempDir& dir, const std::vector<std::string>& args) {
  // The captured streams go into the test's own folder under fixed names. They are truncated at
  // each start, so a second run in the same folder replaces the output of the first.
  const std::string outPath = dir.file(".stdout"), errPath = dir.file(".stderr");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> argv = {PCMAC_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  // The pointers lead into the strings of argv, so argv must be complete before this loop and must
  // stay unchanged until the program is started. The null pointer added after them ends the list.
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn returns an error number and 0 on success, so any nonzero value means that there is
  // no child to wait for.
  const int failed = posix_spawn(&pid, PCMAC_BINARY, &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) throw std::runtime_error("cannot run " PCMAC_BINARY);
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(outPath), ReadBytes(errPath)};
}

// Turns backslash pairs back into characters: t, n and r give tab, line feed and carriage return,
// and any other character stands for itself, so two backslashes give one. A lone backslash at the
// end of the text is kept.
inline std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

// Splits at real tabs first and unescapes each piece afterwards, so a tab written as backslash and
// t stays inside its field. An empty line gives one empty field, never an empty list.
inline std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (;;) {
    const size_t tab = line.find('\t', from);
    // For the last field tab is npos. The length is then larger than what remains, and substr cuts
    // it to the end of the line.
    fields.push_back(Unescape(line.substr(from, tab - from)));
    if (tab == std::string::npos) return fields;
    from = tab + 1;
  }
}

// A workbook as openpyxl reads it.
struct ReadBack {
  // The three lists run in step: the same index in each belongs to the same sheet.
  std::vector<std::string> sheetNames;
  std::vector<std::string> freeze;  // "C4", or "-"
  std::vector<table_test::SheetCells> cells;
};

// Collects all of the script's output and checks its exit status before parsing, so a script that
// failed halfway cannot pass for a smaller workbook.
inline ReadBack ReadWithOpenpyxl(const std::string& path) {
  const std::string command =
      "/usr/bin/python3 '" PCMAC_SOURCE_DIR "/tests/convert/read_table.py' '" + path + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string output;
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = ::pclose(pipe);
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("openpyxl could not read " + path);
  ReadBack book;
  size_t from = 0;
  while (from < output.size()) {
    const size_t end = output.find('\n', from);
    const std::vector<std::string> f = Fields(output.substr(from, end - from));
    from = end == std::string::npos ? output.size() : end + 1;
    // A "sheet" line opens a new sheet and the "cell" lines after it belong to that sheet, so the
    // order of lines matters. A line with too few fields throws through at(), while a line with
    // another first word is passed over.
    if (f.at(0) == "sheet") {
      book.sheetNames.push_back(f.at(1));
      book.freeze.push_back(f.at(2));
      book.cells.emplace_back();
    } else if (f.at(0) == "cell") {
      book.cells.back()[{std::stoi(f.at(1)), std::stoi(f.at(2))}] = {f.at(3), f.at(4), std::stoi(f.at(5)),
                                                                     f.at(6) == "1"};
    }
  }
  return book;
}

}  // namespace convert_test
