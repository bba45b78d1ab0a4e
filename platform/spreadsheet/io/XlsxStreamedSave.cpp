#include "platform/spreadsheet/io/XlsxStreamedSave.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/spreadsheet/io/SheetDataXml.h"
#include "platform/spreadsheet/io/SheetPartFrame.h"
#include "platform/spreadsheet/io/SkeletonPackage.h"
#include "platform/spreadsheet/io/StoredCell.h"
#include "platform/spreadsheet/io/XlsxChart.h"
#include "platform/spreadsheet/io/XmlPackageCheck.h"
#include "platform/spreadsheet/io/ZipWriter.h"

namespace spreadsheet::io {
namespace {

// The used range of a sheet's stored cells; 0 when there are none.
struct UsedRange {
  int32_t firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
  void Add(int32_t row, int32_t column) {
    if (lastRow == 0) {
      firstRow = lastRow = row;
      firstColumn = lastColumn = column;
      return;
    }
    lastRow = row;  // rows come in order
    firstColumn = std::min(firstColumn, column);
    lastColumn = std::max(lastColumn, column);
  }
};

// A style's index in the styles part, by CellStyle::key().
using StyleIndexes = std::unordered_map<uint64_t, uint32_t>;

// Walks a sheet's stored cells as libxlsxwriter would store them.
template <class Fn>
void ForEachStoredCell(const Sheet& sheet, const std::function<bool(CellStyle)>& hasFormat, Fn&& fn) {
  TextBuffers buffers;
  sheet.ForEachContent([&](int32_t row, int32_t column, const CellContent& cell) {
    const bool formatted = hasFormat(cell.style);
    if (auto stored = StoredCellOf(cell, formatted, buffers)) fn(row, column, *stored, cell.style, formatted);
  });
}

// libxlsxwriter numbers the styles as it writes rows out: a row when the
// next one starts, each sheet's last row when the book closes. Registering
// ours in that order keeps the styles part as it would be.
class StyleRegistry {
 public:
  explicit StyleRegistry(FormatCache& formats) : formats_(formats) {}

  bool HasFormat(CellStyle style) { return formats_.Get(style) != nullptr; }

  void Add(int32_t row, CellStyle style, bool formatted) {
    if (row != row_) {
      RegisterRow();
      row_ = row;
    }
    if (formatted) rowFormats_.emplace_back(style, formats_.Get(style));
  }
  void EndSheet() {
    lastRows_.push_back(std::move(rowFormats_));
    rowFormats_.clear();
    row_ = 0;
  }
  // Registers the sheets' last rows; the index of every style used.
  StyleIndexes Finish() {
    for (auto& row : lastRows_) {
      rowFormats_ = std::move(row);
      RegisterRow();
    }
    return std::move(indexes_);
  }

 private:
  void RegisterRow() {
    for (const auto& [style, format] : rowFormats_)
      indexes_[style.Key()] = static_cast<uint32_t>(lxw_format_get_xf_index(format));
    rowFormats_.clear();
  }

  FormatCache& formats_;
  int32_t row_ = 0;
  std::vector<std::pair<CellStyle, lxw_format*>> rowFormats_;
  std::vector<std::vector<std::pair<CellStyle, lxw_format*>>> lastRows_;
  StyleIndexes indexes_;
};

// What the skeleton's writing learnt of each sheet and style.
struct BookFacts {
  std::vector<UsedRange> ranges;
  StyleIndexes styles;
};

// libxlsxwriter writes the book without cells to skeletonPath; the cells'
// checks, styles and ranges are taken in the same pass.
BookFacts WriteSkeleton(const Workbook& book, const std::string& skeletonPath, const std::string& scratch) {
  XlsxBook out(skeletonPath, scratch);
  FormatCache formats(out.Get(), book.NumberFormats());
  StyleRegistry registry(formats);
  BookFacts facts;
  std::set<std::string> foldedNames;
  const auto hasFormat = [&](CellStyle style) { return registry.HasFormat(style); };
  for (size_t i = 0; i < book.Sheets().size(); ++i) {
    const Sheet& sheet = *book.Sheets()[i];
    lxw_worksheet* outSheet = AddSheet(out.Get(), sheet.Name(), foldedNames);
    WriteView(outSheet, sheet);
    if (i == book.ActiveSheet()) worksheet_activate(outSheet);
    UsedRange& range = facts.ranges.emplace_back();
    ForEachStoredCell(sheet, hasFormat, [&](int32_t row, int32_t column, const StoredXmlCell&, CellStyle style,
                                            bool formatted) {
      range.Add(row, column);
      registry.Add(row, style, formatted);
    });
    registry.EndSheet();
    Check(WriteCharts(out.Get(), outSheet, sheet, book));
  }
  facts.styles = registry.Finish();
  for (const auto& [name, value] : book.CustomProperties())
    Check(workbook_set_custom_property_string(out.Get(), name.c_str(), value.c_str()));
  out.Close();
  return facts;
}

// One deflated entry, fed piece by piece.
class EntryStream {
 public:
  EntryStream(ZipWriter& zip, DeflaterKind kind) : zip_(zip), deflater_(MakeDeflater(kind)) {}
  void Put(std::string_view piece) {
    crc_ = UpdateCrc32(crc_, piece);
    size_ += piece.size();
    deflater_->Deflate(piece, false, out_);
    Drain();
  }
  void End() {
    deflater_->Deflate({}, true, out_);
    Drain();
    zip_.EndEntry(crc_, size_);
  }

 private:
  void Drain() {
    if (out_.empty()) return;
    zip_.Append(out_);
    out_.clear();
  }

  ZipWriter& zip_;
  std::unique_ptr<Deflater> deflater_;
  std::string out_;
  uint32_t crc_ = 0;
  uint64_t size_ = 0;
};

void StreamRows(const Sheet& sheet, const StyleIndexes& styles, EntryStream& stream) {
  SheetDataXml Rows([&](std::string_view piece) { stream.Put(piece); });
  // Neighbouring cells mostly share a style.
  std::optional<CellStyle> lastStyle;
  std::optional<uint32_t> lastIndex;
  const auto hasFormat = [&](CellStyle style) {
    if (!lastStyle || !(style == *lastStyle)) {
      const auto it = styles.find(style.Key());
      lastIndex = it == styles.end() ? std::nullopt : std::optional<uint32_t>(it->second);
      lastStyle = style;
    }
    return lastIndex.has_value();
  };
  ForEachStoredCell(sheet, hasFormat, [&](int32_t row, int32_t column, const StoredXmlCell& cell, CellStyle,
                                          bool formatted) { Rows.AddCell(row, column, cell, formatted ? *lastIndex : 0); });
  Rows.Finish();
}

void StreamSheetPart(const Sheet& sheet, const SheetPartFrame& frame, const UsedRange& range,
                     const StyleIndexes& styles, EntryStream& stream) {
  stream.Put(frame.beforeDimension);
  stream.Put(DimensionElement(range.firstRow, range.firstColumn, range.lastRow, range.lastColumn));
  stream.Put(frame.betweenDimensionAndRows);
  if (range.lastRow == 0) {
    stream.Put("<sheetData/>");
  } else {
    stream.Put("<sheetData>");
    StreamRows(sheet, styles, stream);
    stream.Put("</sheetData>");
  }
  stream.Put(frame.afterRows);
  stream.End();
}

// A file of the skeleton's own in the scratch folder, removed at the end.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& folder) : path_(folder + "/.pcmac-book-XXXXXX") {
    const int fd = ::mkstemp(path_.data());
    if (fd < 0) throw SaveFailure{std::strerror(errno)};
    ::close(fd);
  }
  ~ScratchFile() { ::unlink(path_.c_str()); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

bool WriteStreamedBook(const Workbook& book, const files::OutputFile& target, const XlsxSaveOptions& options,
                       NoRoomWatch& noRoom) {
  ScratchFile skeleton(target.TempFolder());
  const BookFacts facts = WriteSkeleton(book, skeleton.Path(), target.TempFolder());
  noRoom.Notice();
  // The skeleton is small: reading it back costs little and catches
  // libxlsxwriter's own writes cut short.
  if (FindIncompleteXmlPart(skeleton.Path()))
    throw SaveFailure{noRoom.CauseOr("The workbook could not be written whole.")};
  const std::optional<SkeletonPackage> package =
      ReadSkeletonPackage(skeleton.Path(), book.Sheets().size(), options.reshapeSheetPart);
  if (!package) return false;
  try {
    ZipWriter zip(target.TempPath());
    for (const SkeletonEntry& entry : package->entries) {
      if (!entry.sheetFrame) {
        zip.AddRaw(entry.header, entry.compressed);
        continue;
      }
      zip.BeginEntry(entry.header.name, entry.header.dosTime, entry.header.dosDate);
      EntryStream stream(zip, options.deflater);
      StreamSheetPart(*book.Sheets()[entry.sheetIndex], *entry.sheetFrame, facts.ranges[entry.sheetIndex],
                      facts.styles, stream);
    }
    zip.Finish();
  } catch (const ZipWriteError& failure) {
    throw SaveFailure{failure.what()};
  }
  return true;
}

}  // namespace spreadsheet::io
