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
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// Tab-separated fields of one line.
class Fields {
 public:
  explicit Fields(std::string_view line) : rest_(line) {}
  std::string_view Next() {
    const size_t tab = rest_.find('\t');
    const std::string_view field = rest_.substr(0, tab);
    rest_ = tab == std::string_view::npos ? std::string_view() : rest_.substr(tab + 1);
    return field;
  }
  long Number() {
    const std::string_view field = Next();
    long value = 0;
    bool negative = !field.empty() && field[0] == '-';
    for (size_t i = negative; i < field.size(); ++i) value = value * 10 + (field[i] - '0');
    return negative ? -value : value;
  }
  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// Feeds the file to `take` line by line, a block at a time.
template <class Take>
void ReadLines(const char* path, Take&& take) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path, "rb"), std::fclose);
  if (!in) throw std::runtime_error(std::string("cannot open ") + path);
  std::vector<char> block(1 << 20);
  size_t kept = 0;
  for (;;) {
    const size_t got = std::fread(block.data() + kept, 1, block.size() - kept, in.get());
    const size_t end = kept + got;
    size_t from = 0;
    while (const void* newline = std::memchr(block.data() + from, '\n', end - from)) {
      const size_t at = static_cast<const char*>(newline) - block.data();
      take(std::string_view(block.data() + from, at - from));
      from = at + 1;
    }
    kept = end - from;
    if (got == 0) {
      if (kept > 0) take(std::string_view(block.data() + from, kept));
      return;
    }
    std::memmove(block.data(), block.data() + from, kept);
    if (kept == block.size()) block.resize(block.size() * 2);
  }
}

}  // namespace bench::cells
