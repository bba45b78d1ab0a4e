#pragma once
// The cells of a result workbook as plain lines, so that the floor program can
// write the same cells with libxlsxwriter and nothing else. bench_cells writes
// it with the engine; bench_floor reads it without one.
//
// One record per line, fields separated by tabs, texts escaped (\\ \t \n \r):
//   book ACTIVE_SHEET                   0-based
//   format ID TEXT                      a number format other than General
//   sheet NAME FROZEN_ROW FROZEN_COLUMN SELECTED_ROW SELECTED_COLUMN
//                                       1-based; 0 0 when nothing is frozen
//   cell ROW COLUMN FORMAT_ID COLOR_INDEX BOLD KIND VALUE
//                                       KIND: s text, n number, b boolean, e empty;
//                                       the cells of a sheet follow it in row order
#include <string>
#include <string_view>

namespace bench::cells {

inline void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
}

// Undoes appendEscaped; most texts have nothing to undo.
inline std::string_view Unescaped(std::string_view text, std::string& buffer) {
  if (text.find('\\') == std::string_view::npos) return text;
  buffer.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      buffer += text[i];
      continue;
    }
    const char c = text[++i];
    buffer += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return buffer;
}

}  // namespace bench::cells
