// The limit of a conversion's save: the result's cells (as bench_cells
// dumped them) written as the sheets' XML, byte for byte as the save writes
// it, in 256 KB pieces deflated at the fast deflater's level 1 straight into
// a zip, on one core, with nothing else: no engine, no libxlsxwriter, no
// other parts of a workbook. Timed from outside, as a whole process, beside
// the floor.
//
//   bench_limit CELLS OUT.zip
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "BenchSupport.h"
#include "CellDump.h"
#include "platform/spreadsheet/io/Deflater.h"
#include "platform/spreadsheet/io/SheetDataXml.h"
#include "platform/spreadsheet/io/ZipWriter.h"

namespace {

namespace cells = bench::cells;
namespace io = spreadsheet::io;
using cells::Fields;

// What a sheet's part holds around its rows, for sizes like the real ones.
constexpr std::string_view kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"http://schemas."
    "openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/"
    "officeDocument/2006/relationships\"><sheetData>";
constexpr std::string_view kTail = "</sheetData></worksheet>";

class LimitWriter {
 public:
  explicit LimitWriter(const char* path) : zip_(path) {}

  void Line(std::string_view text) {
    Fields fields(text);
    const std::string_view kind = fields.Next();
    if (kind == "cell") Cell(fields);
    else if (kind == "sheet") StartSheet();
  }

  void Finish() {
    EndSheet();
    zip_.Finish();
  }

 private:
  void StartSheet() {
    EndSheet();
    zip_.BeginEntry("xl/worksheets/sheet" + std::to_string(++sheets_) + ".xml", 0, 0x21);
    deflater_ = io::MakeDeflater(io::DeflaterKind::Fast);
    crc_ = 0;
    size_ = 0;
    Put(kHead);
    rows_.emplace([this](std::string_view piece) { Put(piece); });
  }

  void EndSheet() {
    if (!rows_) return;
    rows_->Finish();
    rows_.reset();
    Put(kTail);
    deflater_->Deflate({}, true, out_);
    Drain();
    zip_.EndEntry(crc_, size_);
  }

  void Cell(Fields& fields) {
    const auto row = static_cast<int32_t>(fields.Number());
    const auto column = static_cast<int32_t>(fields.Number());
    const auto style = std::tuple(fields.Number(), fields.Number(), fields.Number());
    const uint32_t styleIndex = StyleIndex(style);
    const std::string_view kind = fields.Next();
    const std::string_view value = fields.Rest();
    io::StoredXmlCell cell;
    if (kind == "s") {
      cell.kind = io::StoredXmlCell::Kind::Text;
      cell.text = cells::Unescaped(value, buffer_);
      if (cell.text.empty()) return;
    } else if (kind == "n") {
      cell.kind = io::StoredXmlCell::Kind::Number;
      number_.assign(value);
      cell.number = std::strtod(number_.c_str(), nullptr);
    } else if (kind == "b") {
      cell.kind = io::StoredXmlCell::Kind::Bool;
      cell.flag = value == "1";
    } else if (styleIndex == 0) {
      return;
    }
    rows_->AddCell(row, column, cell, styleIndex);
  }

  // Styles numbered in the order they first appear; the default look is 0.
  uint32_t StyleIndex(const std::tuple<long, long, long>& style) {
    if (style == std::tuple(0L, 0L, 0L)) return 0;
    auto [it, added] = styles_.try_emplace(style, static_cast<uint32_t>(styles_.size() + 1));
    return it->second;
  }

  void Put(std::string_view piece) {
    crc_ = io::UpdateCrc32(crc_, piece);
    size_ += piece.size();
    deflater_->Deflate(piece, false, out_);
    Drain();
  }

  void Drain() {
    zip_.Append(out_);
    out_.clear();
  }

  io::ZipWriter zip_;
  std::unique_ptr<io::Deflater> deflater_;
  std::optional<io::SheetDataXml> rows_;
  std::map<std::tuple<long, long, long>, uint32_t> styles_;
  std::string out_, buffer_, number_;
  uint32_t crc_ = 0;
  uint64_t size_ = 0;
  int sheets_ = 0;
};

int Run(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_limit CELLS OUT.zip\n");
    return 2;
  }
  if (!io::HasFastDeflater()) std::fprintf(stderr, "bench_limit: no fast deflater built in; zlib level 1\n");
  LimitWriter writer(argv[2]);
  cells::ReadLines(argv[1], [&](std::string_view line) { writer.Line(line); });
  writer.Finish();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return bench::ReportingErrors("bench_limit", [&] { return Run(argc, argv); });
}
