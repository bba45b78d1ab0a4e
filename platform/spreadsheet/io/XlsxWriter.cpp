#include "platform/spreadsheet/io/XlsxWriter.h"

#include <xlsxwriter.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "platform/spreadsheet/model/Palette.h"
#include "platform/spreadsheet/io/WorkbookFileError.h"
#include "platform/files/AtomicFile.h"
#include "platform/spreadsheet/io/XmlPackageCheck.h"
#include "platform/spreadsheet/model/TextCase.h"
#include "platform/spreadsheet/io/XlsxChart.h"
#include "platform/spreadsheet/io/XlsxText.h"
#include "platform/text/Utf8.h"

namespace spreadsheet {
namespace {

// Why a save stopped; becomes the user's message at the top.
struct SaveFailure {
  std::string reason;
};

void check(lxw_error error) {
  if (error != LXW_NO_ERROR) throw SaveFailure{lxw_strerror(error)};
}

// Length of the UTF-8 character at text[i] that XML may hold, or 0: besides
// malformed UTF-8, U+FFFE and U+FFFF are refused.
size_t xmlCharLength(std::string_view text, size_t i) {
  size_t end = i;
  const char32_t cp = text::decodeUtf8(text, end);
  return cp == text::kInvalidCodePoint || cp == 0xFFFE || cp == 0xFFFF ? 0 : end - i;
}

bool isXmlText(std::string_view text) {
  size_t i = 0;
  // Every ASCII character is one; most cells hold nothing else.
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  while (i < text.size()) {
    const size_t length = xmlCharLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// libxlsxwriter copies bytes as they are, and one bad byte makes the whole
// sheet unreadable; such bytes become U+FFFD instead.
std::string_view xmlSafe(std::string_view text, std::string& repaired) {
  if (isXmlText(text)) return text;
  repaired.clear();
  for (size_t i = 0; i < text.size();) {
    const size_t length = xmlCharLength(text, i);
    if (length == 0) {
      repaired += "\xEF\xBF\xBD";
      ++i;
    } else {
      repaired.append(text, i, length);
      i += length;
    }
  }
  return repaired;
}

// Readers (Excel among them) turn "_x0041_" in a cell into "A"; libxlsxwriter
// escapes control characters that way but not such text itself.
std::string_view literalEscapes(std::string_view text, std::string& escaped) {
  size_t at = text.find("_x");
  while (at != std::string::npos && !io::isOoxmlEscapeAt(text, at)) at = text.find("_x", at + 1);
  if (at == std::string::npos) return text;
  escaped.assign(text, 0, at);
  for (size_t i = at; i < text.size(); ++i) {
    if (io::isOoxmlEscapeAt(text, i)) escaped += "_x005F";
    escaped += text[i];
  }
  return escaped;
}

// Owns the libxlsxwriter workbook until it is closed, so that a failure part
// way frees it without writing anything.
class XlsxBook {
 public:
  XlsxBook(const std::string& path, std::string scratchFolder) : scratchFolder_(std::move(scratchFolder)) {
    lxw_workbook_options options{};
    // Rows go to a temporary file as they are written: memory stays flat and
    // no shared string table is built. Rows must then come in order.
    options.constant_memory = LXW_TRUE;
    // ZIP64 stays off: Excel is strict about it, our parts stay far below
    // 4 GB, and a larger one fails with an error instead. Its own temporary
    // files go beside ours rather than to /tmp, often a disk of its own: a
    // full disk is then the one this save needs room on.
    options.tmpdir = scratchFolder_.data();
    book_ = workbook_new_opt(path.c_str(), &options);
    if (!book_) check(LXW_ERROR_MEMORY_MALLOC_FAILED);
  }
  ~XlsxBook() {
    if (book_) lxw_workbook_free(book_);
  }
  XlsxBook(const XlsxBook&) = delete;
  XlsxBook& operator=(const XlsxBook&) = delete;

  lxw_workbook* get() const { return book_; }
  // Assembles the file; the workbook is gone afterwards, whatever the outcome.
  void close() { check(workbook_close(std::exchange(book_, nullptr))); }

 private:
  std::string scratchFolder_;  // libxlsxwriter keeps the pointer until the end
  lxw_workbook* book_ = nullptr;
};

// One libxlsxwriter format per distinct style: each one becomes an entry in
// the styles part, so one per cell would bloat the file and the save.
class FormatCache {
 public:
  FormatCache(lxw_workbook* book, const std::vector<std::string>& numberFormats)
      : book_(book), numberFormats_(numberFormats) {}

  // The format for style; null for the default look.
  lxw_format* get(CellStyle style) {
    // Neighbouring cells mostly share a style.
    if (lastStyle_ && style == *lastStyle_) return lastFormat_;
    lastStyle_ = style;
    return lastFormat_ = find(style);
  }

 private:
  lxw_format* find(CellStyle style) {
    if (style.numberFormat >= numberFormats_.size()) style.numberFormat = 0;
    if (!paletteRgb(style.colorIndex)) style.colorIndex = 0;
    if (style == CellStyle{}) return nullptr;
    auto [it, added] = formats_.try_emplace(style.key(), nullptr);
    if (added) it->second = create(style);
    return it->second;
  }

  lxw_format* create(const CellStyle& style) {
    lxw_format* format = workbook_add_format(book_);
    if (!format) check(LXW_ERROR_MEMORY_MALLOC_FAILED);
    if (style.numberFormat != 0) setNumberFormat(format, numberFormats_[style.numberFormat]);
    if (auto rgb = paletteRgb(style.colorIndex))
      // libxlsxwriter reads 0 as "no colour"; black has a value of its own.
      format_set_font_color(format, *rgb == 0 ? lxw_color_t{LXW_COLOR_BLACK} : *rgb);
    if (style.bold) format_set_bold(format);
    return format;
  }

  // libxlsxwriter cuts longer format texts short, even inside a character.
  static void setNumberFormat(lxw_format* format, const std::string& text) {
    std::string repaired;
    const std::string safe(xmlSafe(text, repaired));
    if (safe.size() >= LXW_FORMAT_FIELD_LEN) check(LXW_ERROR_128_STRING_LENGTH_EXCEEDED);
    format_set_num_format(format, safe.c_str());
  }

  lxw_workbook* book_;
  const std::vector<std::string>& numberFormats_;
  std::unordered_map<uint64_t, lxw_format*> formats_;
  std::optional<CellStyle> lastStyle_;
  lxw_format* lastFormat_ = nullptr;
};

// Texts that need no repair are handed over where the sheet keeps them,
// each followed by its NUL; `buffers` hold the others.
struct TextBuffers {
  std::string repaired, escaped;
};

lxw_error writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const CellContent& cell,
                    lxw_format* format, TextBuffers& buffers) {
  switch (cell.kind) {
    case CellKind::Text: {
      const std::string_view safe = literalEscapes(xmlSafe(cell.text, buffers.repaired), buffers.escaped);
      return worksheet_write_string(sheet, row, column, safe.data(), format);
    }
    case CellKind::Number:
      // The file format has no way to store these; writing one corrupts the sheet.
      if (!std::isfinite(cell.number)) throw SaveFailure{"A cell holds a number that is not finite."};
      return worksheet_write_number(sheet, row, column, cell.number, format);
    case CellKind::Bool: return worksheet_write_boolean(sheet, row, column, cell.flag, format);
    case CellKind::Empty: break;
  }
  return format ? worksheet_write_blank(sheet, row, column, format) : LXW_NO_ERROR;
}

// libxlsxwriter does not notice when its temporary files take fewer bytes
// than it writes to them; errno tells, until a later call fails otherwise.
class NoRoomWatch {
 public:
  void look() {
    if (seen_ == 0 && (errno == EFBIG || errno == ENOSPC || errno == EDQUOT)) seen_ = errno;
  }
  // Why the save failed: no room, when that was seen; else what was said.
  std::string causeOr(const std::string& said) const {
    return seen_ == 0 ? said : std::error_code(seen_, std::generic_category()).message();
  }

 private:
  int seen_ = 0;
};

void writeRows(lxw_worksheet* out, const Sheet& sheet, FormatCache& formats, NoRoomWatch& noRoom) {
  TextBuffers buffers;
  sheet.forEachContent([&](int32_t row, int32_t column, const CellContent& cell) {
    check(writeCell(out, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(column - 1), cell,
                    formats.get(cell.style), buffers));
    noRoom.look();
  });
}

bool inSheet(const CellRef& at) {
  return at.row >= 1 && at.row <= kMaxRows && at.column >= 1 && at.column <= kMaxColumns;
}

// Widths a program set, and the AutoFilter on its title row.
void writeLook(lxw_worksheet* out, const Sheet& sheet) {
  for (const auto& [column, width] : sheet.columnWidths())
    if (column >= 1 && column <= kMaxColumns) {
      const auto at = static_cast<lxw_col_t>(column - 1);
      check(worksheet_set_column(out, at, at, width, nullptr));
    }
  if (const auto& filter = sheet.autoFilter(); filter && inSheet(filter->first) && inSheet(filter->second))
    check(worksheet_autofilter(out, static_cast<lxw_row_t>(filter->first.row - 1),
                               static_cast<lxw_col_t>(filter->first.column - 1),
                               static_cast<lxw_row_t>(filter->second.row - 1),
                               static_cast<lxw_col_t>(filter->second.column - 1)));
}

void writeView(lxw_worksheet* out, const Sheet& sheet) {
  if (const auto& at = sheet.frozenAt(); at && inSheet(*at) && (at->row > 1 || at->column > 1))
    worksheet_freeze_panes(out, static_cast<lxw_row_t>(at->row - 1),
                           static_cast<lxw_col_t>(at->column - 1));
  if (const CellRef& at = sheet.selection(); inSheet(at)) {
    const auto row = static_cast<lxw_row_t>(at.row - 1);
    const auto column = static_cast<lxw_col_t>(at.column - 1);
    worksheet_set_selection(out, row, column, row, column);
  }
}

// libxlsxwriter compares names in ASCII only; Excel also treats "лист" and
// "ЛИСТ" as the same name and would refuse the file.
lxw_worksheet* addSheet(lxw_workbook* book, const std::string& givenName,
                        std::set<std::string>& foldedNames) {
  std::string repaired;
  const std::string name(xmlSafe(givenName, repaired));
  if (name.empty()) throw SaveFailure{"Worksheet name is empty."};
  check(workbook_validate_sheet_name(book, name.c_str()));
  if (!foldedNames.insert(foldCase(name)).second) check(LXW_ERROR_SHEETNAME_ALREADY_USED);
  lxw_worksheet* sheet = workbook_add_worksheet(book, name.c_str());
  // The name is valid, so what failed is the sheet's temporary file or memory.
  if (!sheet) check(LXW_ERROR_CREATING_TMPFILE);
  return sheet;
}

void writeBook(const Workbook& book, const files::OutputFile& target, NoRoomWatch& noRoom) {
  XlsxBook out(target.tempPath(), target.tempFolder());
  FormatCache formats(out.get(), book.numberFormats());
  std::set<std::string> foldedNames;
  for (size_t i = 0; i < book.sheets().size(); ++i) {
    const Sheet& sheet = *book.sheets()[i];
    lxw_worksheet* outSheet = addSheet(out.get(), sheet.name(), foldedNames);
    writeView(outSheet, sheet);
    writeLook(outSheet, sheet);
    if (i == book.activeSheet()) worksheet_activate(outSheet);
    writeRows(outSheet, sheet, formats, noRoom);
    check(io::writeCharts(out.get(), outSheet, sheet, book));
  }
  for (const auto& [name, value] : book.customProperties())
    check(workbook_set_custom_property_string(out.get(), name.c_str(), value.c_str()));
  out.close();
}

// Fills target's temporary file with the whole workbook: a package whose
// sheets just stop, as libxlsxwriter hands back when its own writes failed,
// is refused.
void makeWhole(const Workbook& book, const files::OutputFile& target) {
  NoRoomWatch noRoom;
  errno = 0;
  try {
    writeBook(book, target, noRoom);
  } catch (const SaveFailure& failure) {
    noRoom.look();
    throw SaveFailure{noRoom.causeOr(failure.reason)};
  }
  noRoom.look();
  if (io::findIncompleteXmlPart(target.tempPath()))
    throw SaveFailure{noRoom.causeOr("The workbook could not be written whole.")};
}

WorkbookFileError saveError(const std::string& path, const std::string& reason) {
  return WorkbookFileError("Cannot save workbook '" + path + "': " + reason);
}

}  // namespace

void writeXlsx(const Workbook& book, const std::string& path) {
  try {
    files::OutputFile target(path);
    makeWhole(book, target);
    target.commit();
  } catch (const files::FileError& failure) {
    throw saveError(path, failure.reason());
  } catch (const SaveFailure& failure) {
    throw saveError(path, failure.reason);
  }
}

}  // namespace spreadsheet
