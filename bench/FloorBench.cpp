// The floor of a conversion's time: libxlsxwriter writing the cells of the
// result (as bench_cells dumped them) straight into a file, with no parsing
// of the inputs and no engine. Timed from outside, as a whole process.
//
//   bench_floor CELLS OUT.xlsx [--shared-strings]
//
// By default it writes as the engine's SaveAs does, rows streamed in order to
// the library's temporary files (constant memory), so that both make the same
// file. --shared-strings uses the library's default mode instead, which keeps
// every cell in memory until the file is closed.
#include <xlsxwriter.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "BenchSupport.h"
#include "CellDump.h"
#include "platform/spreadsheet/model/Palette.h"

namespace {

namespace cells = bench::cells;
using cells::Fields;

void Check(lxw_error error) {
  if (error != LXW_NO_ERROR) throw std::runtime_error(lxw_strerror(error));
}

class FloorWriter {
 public:
  FloorWriter(const char* path, bool sharedStrings) {
    lxw_workbook_options options{};
    options.constant_memory = sharedStrings ? LXW_FALSE : LXW_TRUE;
    book_ = workbook_new_opt(path, &options);
    if (!book_) throw std::runtime_error(std::string("cannot create ") + path);
  }
  ~FloorWriter() {
    if (book_) lxw_workbook_free(book_);
  }

  void GetLine(std::string_view text) {
    Fields fields(text);
    const std::string_view kind = fields.Next();
    if (kind == "cell") GetCell(fields);
    else if (kind == "sheet") GetSheet(fields);
    else if (kind == "format") AddNumberFormat(fields);
    else if (kind == "book") activeSheet_ = static_cast<size_t>(fields.Number());
  }

  void Close() {
    lxw_workbook* book = book_;
    book_ = nullptr;
    Check(workbook_close(book));
  }

 private:
  // The id first: in `a[f()] = g()` the right side is evaluated first.
  void AddNumberFormat(Fields& fields) {
    const auto id = static_cast<uint16_t>(fields.Number());
    numberFormats_[id] = std::string(cells::Unescaped(fields.Rest(), buffer_));
  }

  void GetSheet(Fields& fields) {
    const std::string name(cells::Unescaped(fields.Next(), buffer_));
    sheet_ = workbook_add_worksheet(book_, name.c_str());
    if (!sheet_) throw std::runtime_error("cannot add sheet " + name);
    const long frozenRow = fields.Number(), frozenColumn = fields.Number();
    const long row = fields.Number(), column = fields.Number();
    if (frozenRow > 1 || frozenColumn > 1)
      worksheet_freeze_panes(sheet_, static_cast<lxw_row_t>(frozenRow - 1), static_cast<lxw_col_t>(frozenColumn - 1));
    worksheet_set_selection(sheet_, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(column - 1),
                            static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(column - 1));
    if (sheets_++ == activeSheet_) worksheet_activate(sheet_);
  }

  void GetCell(Fields& fields) {
    const auto row = static_cast<lxw_row_t>(fields.Number() - 1);
    const auto column = static_cast<lxw_col_t>(fields.Number() - 1);
    const long numberFormat = fields.Number(), colorIndex = fields.Number(), bold = fields.Number();
    lxw_format* format = FormatOf(numberFormat, colorIndex, bold != 0);
    const std::string_view kind = fields.Next();
    const std::string_view value = fields.Rest();
    if (kind == "s") {
      text_.assign(cells::Unescaped(value, buffer_));
      Check(worksheet_write_string(sheet_, row, column, text_.c_str(), format));
    } else if (kind == "n") {
      Check(worksheet_write_number(sheet_, row, column, std::strtod(std::string(value).c_str(), nullptr), format));
    } else if (kind == "b") {
      Check(worksheet_write_boolean(sheet_, row, column, value == "1", format));
    } else if (format) {
      Check(worksheet_write_blank(sheet_, row, column, format));
    }
  }

  lxw_format* FormatOf(long numberFormat, long colorIndex, bool bold) {
    const auto rgb = spreadsheet::PaletteRgb(static_cast<int16_t>(colorIndex));
    if (numberFormat == 0 && !rgb && !bold) return nullptr;
    auto [it, added] = formats_.try_emplace(std::tuple(numberFormat, colorIndex, bold), nullptr);
    if (!added) return it->second;
    lxw_format* format = workbook_add_format(book_);
    if (numberFormat != 0) format_set_num_format(format, numberFormats_.at(static_cast<uint16_t>(numberFormat)).c_str());
    if (rgb) format_set_font_color(format, *rgb == 0 ? lxw_color_t{LXW_COLOR_BLACK} : *rgb);
    if (bold) format_set_bold(format);
    return it->second = format;
  }

  lxw_workbook* book_ = nullptr;
  lxw_worksheet* sheet_ = nullptr;
  size_t sheets_ = 0;
  size_t activeSheet_ = 0;
  std::map<uint16_t, std::string> numberFormats_;
  std::map<std::tuple<long, long, bool>, lxw_format*> formats_;
  std::string buffer_, text_;
};

int Run(int argc, char** argv) {
  const bool sharedStrings = argc == 4 && std::string_view(argv[3]) == "--shared-strings";
  if (argc != 3 && !sharedStrings) {
    std::fprintf(stderr, "usage: bench_floor CELLS OUT.xlsx [--shared-strings]\n");
    return 2;
  }
  FloorWriter writer(argv[2], sharedStrings);
  cells::ReadLines(argv[1], [&](std::string_view line) { writer.GetLine(line); });
  writer.Close();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return bench::ReportingErrors("bench_floor", [&] { return Run(argc, argv); });
}
