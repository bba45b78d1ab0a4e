/*
 * Runs a Python script as a child process, collects its whole standard output and builds a Dump
 * from it line by line. Each line is cut at its tabs, unescaped field by field, then handled by
 * its first field. Order matters: a sheet line opens a sheet, and the cell lines that follow must
 * name it. A failed run or an unknown line throws, so the caller gets no partial Dump.
 */
#pragma once
// Reads an xlsx file back through openpyxl (an independent reader) and parses
// the facts that dump_xlsx.py prints.
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace testing_xlsx {

struct DumpedCell {
  std::string type;  // openpyxl's data_type: s, n, b
  std::string value;  // the text itself, or Python's repr; "-" when empty
  std::string format;
  bool bold = false;
  std::string rgb;  // "FFFF0000", or "-" when automatic
  bool operator==(const DumpedCell&) const = default;
};

struct DumpedSheet {
  std::string name;
  std::string freeze;      // "C4", or "-"
  std::string activeCell;  // "D6", or "-"
  bool tabSelected = false;
  std::map<std::string, DumpedCell> cells;  // by coordinate
};

struct Dump {
  size_t styles = 0;
  std::string active;
  std::vector<DumpedSheet> sheets;

  // The reference points into sheets, so it lasts only while this Dump lives and that vector is
  // unchanged.
  const DumpedSheet& sheet(const std::string& name) const {
    for (const auto& s : sheets)
      if (s.name == name) return s;
    throw std::runtime_error("no sheet " + name + " in the dump");
  }
};

// An unlisted escape yields the character itself, so a doubled backslash becomes one; a lone
// backslash at the end is kept.
inline std::string unescape(const std::string& text) {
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

// Cutting comes before unescaping, so an escaped tab inside a value does not split it.
inline std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(unescape(field));
  // getline reports no empty field after a final tab: "a\t" gives one field in the loop and its
  // second here.
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

// at() makes a line with too few fields, even a blank one, throw std::out_of_range.
inline void addLine(Dump& dump, const std::vector<std::string>& f) {
  if (f.at(0) == "styles") {
    dump.styles = std::stoul(f.at(1));
  } else if (f.at(0) == "active") {
    dump.active = f.at(1);
  } else if (f.at(0) == "sheet") {
    dump.sheets.push_back({f.at(1), f.at(2), f.at(3), f.at(4) == "1", {}});
  } else if (f.at(0) == "cell") {
    if (dump.sheets.empty() || dump.sheets.back().name != f.at(1))
      throw std::runtime_error("cell outside its sheet in the dump");
    dump.sheets.back().cells[f.at(2)] = {f.at(3), f.at(4), f.at(5), f.at(6) == "1", f.at(7)};
  } else {
    throw std::runtime_error("unknown dump line " + f.at(0));
  }
}

// Runs the Debian python (the first python3 on PATH may lack openpyxl).
inline Dump dumpXlsx(const std::string& path) {
  const std::string command = "/usr/bin/python3 '" PCMAC_SOURCE_DIR
                              "/tests/xlsx_writer/dump_xlsx.py' '" + path + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string output;
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  // pclose returns a wait status, so the exit code counts only after WIFEXITED confirms a normal
  // exit.
  const int status = ::pclose(pipe);
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("openpyxl could not read " + path);
  Dump dump;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) addLine(dump, splitTabs(line));
  return dump;
}

}  // namespace testing_xlsx
