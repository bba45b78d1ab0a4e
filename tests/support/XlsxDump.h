#pragma once
// Reads an xlsx file back through openpyxl (an independent reader) and parses
// the facts that dump_xlsx.py prints.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/RunPcmac.h"
#include "tests/support/TempDir.h"

namespace testing_xlsx {

struct DumpedCell {
  std::string type;   // openpyxl's data_type: s, n, b
  std::string value;  // the text itself, or Python's repr; "-" when empty
  std::string format;
  bool bold = false;
  std::string rgb;  // "FFFF0000", or "-" when automatic
  bool operator==(const DumpedCell&) const = default;
};

// What else the dump tells of a stored cell, apart from DumpedCell so that
// tests can still compare that whole.
struct CellPlace {
  int row = 0;
  int column = 0;
  bool empty = false;    // no value at all (a text "-" is not empty)
  int paletteIndex = 0;  // font colour in Excel's standard palette: 0 automatic, 3 red, -1 any other
};

struct DumpedSheet {
  std::string name;
  std::string freeze;      // "C4", or "-"
  std::string activeCell;  // "D6", or "-"
  bool tabSelected = false;
  std::map<std::string, DumpedCell> cells;  // by coordinate
  std::map<std::string, CellPlace> places;  // the same cells, by coordinate
  std::string autoFilter;                    // "A3:AS120", or "-"
  std::string widths;                        // the columns' widths set: "A=12 C=40", or "-"
};

struct Dump {
  size_t styles = 0;
  std::string active;  // "-" when none is
  std::vector<DumpedSheet> sheets;  // in the workbook's order

  const DumpedSheet& GetSheet(const std::string& name) const {
    for (const auto& s : sheets)
      if (s.name == name) return s;
    throw std::runtime_error("no sheet " + name + " in the dump");
  }
};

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

inline std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (;;) {
    const size_t tab = line.find('\t', from);
    fields.push_back(Unescape(line.substr(from, tab - from)));
    if (tab == std::string::npos) return fields;
    from = tab + 1;
  }
}

inline void AddLine(Dump& dump, const std::vector<std::string>& f) {
  if (f.at(0) == "styles") {
    dump.styles = std::stoul(f.at(1));
  } else if (f.at(0) == "active") {
    dump.active = f.at(1);
  } else if (f.at(0) == "sheet") {
    dump.sheets.push_back({f.at(1), f.at(2), f.at(3), f.at(4) == "1", {}, {}, f.at(5), f.at(6)});
  } else if (f.at(0) == "cell") {
    if (dump.sheets.empty() || dump.sheets.back().name != f.at(1))
      throw std::runtime_error("cell outside its sheet in the dump");
    DumpedSheet& sheet = dump.sheets.back();
    const std::string& at = f.at(2);
    sheet.cells[at] = {f.at(5), f.at(7), f.at(8), f.at(9) == "1", f.at(10)};
    sheet.places[at] = {std::stoi(f.at(3)), std::stoi(f.at(4)), f.at(6) == "0", std::stoi(f.at(11))};
  } else {
    throw std::runtime_error("unknown dump line " + f.at(0));
  }
}

// Runs the Debian python (the first python3 on PATH may lack openpyxl).
inline Dump DumpXlsx(const std::string& path) {
  const TempDir scratch;
  const ProgramRun run =
      RunProgram(scratch, "/usr/bin/python3", {PCMAC_SOURCE_DIR "/tests/support/dump_xlsx.py", path});
  if (run.status != 0) throw std::runtime_error("openpyxl could not read " + path + ": " + run.err);
  Dump dump;
  size_t from = 0;
  while (from < run.out.size()) {
    const size_t end = run.out.find('\n', from);
    AddLine(dump, SplitTabs(run.out.substr(from, end - from)));
    from = end == std::string::npos ? run.out.size() : end + 1;
  }
  return dump;
}

}  // namespace testing_xlsx
