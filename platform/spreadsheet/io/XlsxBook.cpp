#include "platform/spreadsheet/io/XlsxBook.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/spreadsheet/io/CellTextRepair.h"
#include "platform/spreadsheet/model/Palette.h"
#include "platform/spreadsheet/model/TextCase.h"

namespace spreadsheet::io {
namespace {

// libxlsxwriter cuts longer format texts short, even inside a character.
void SetNumberFormat(lxw_format* format, const std::string& text) {
  std::string repaired;
  const std::string safe(XmlSafe(text, repaired));
  if (safe.size() >= LXW_FORMAT_FIELD_LEN) Check(LXW_ERROR_128_STRING_LENGTH_EXCEEDED);
  format_set_num_format(format, safe.c_str());
}

bool InSheet(const CellRef& at) {
  return at.row >= 1 && at.row <= kMaxRows && at.column >= 1 && at.column <= kMaxColumns;
}

}  // namespace

void Check(lxw_error error) {
  if (error != LXW_NO_ERROR) throw SaveFailure{lxw_strerror(error)};
}

XlsxBook::XlsxBook(const std::string& path, std::string scratchFolder) : scratchFolder_(std::move(scratchFolder)) {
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
  if (!book_) Check(LXW_ERROR_MEMORY_MALLOC_FAILED);
}

XlsxBook::~XlsxBook() {
  if (book_) lxw_workbook_free(book_);
}

void XlsxBook::Close() { Check(workbook_close(std::exchange(book_, nullptr))); }

lxw_format* FormatCache::Find(CellStyle style) {
  if (style.numberFormat >= numberFormats_.size()) style.numberFormat = 0;
  if (!PaletteRgb(style.colorIndex)) style.colorIndex = 0;
  if (style == CellStyle{}) return nullptr;
  auto [it, added] = formats_.try_emplace(style.Key(), nullptr);
  if (added) it->second = Create(style);
  return it->second;
}

lxw_format* FormatCache::Create(const CellStyle& style) {
  lxw_format* format = workbook_add_format(book_);
  if (!format) Check(LXW_ERROR_MEMORY_MALLOC_FAILED);
  if (style.numberFormat != 0) SetNumberFormat(format, numberFormats_[style.numberFormat]);
  if (auto rgb = PaletteRgb(style.colorIndex))
    // libxlsxwriter reads 0 as "no colour"; black has a value of its own.
    format_set_font_color(format, *rgb == 0 ? lxw_color_t{LXW_COLOR_BLACK} : *rgb);
  if (style.bold) format_set_bold(format);
  return format;
}

void NoRoomWatch::Notice() {
  if (seen_ == 0 && (errno == EFBIG || errno == ENOSPC || errno == EDQUOT)) seen_ = errno;
}

std::string NoRoomWatch::CauseOr(const std::string& said) const {
  return seen_ == 0 ? said : std::error_code(seen_, std::generic_category()).message();
}

lxw_worksheet* AddSheet(lxw_workbook* book, const std::string& givenName, std::set<std::string>& foldedNames) {
  std::string repaired;
  const std::string name(XmlSafe(givenName, repaired));
  if (name.empty()) throw SaveFailure{"Worksheet name is empty."};
  Check(workbook_validate_sheet_name(book, name.c_str()));
  if (!foldedNames.insert(FoldCase(name)).second) Check(LXW_ERROR_SHEETNAME_ALREADY_USED);
  lxw_worksheet* sheet = workbook_add_worksheet(book, name.c_str());
  // The name is valid, so what failed is the sheet's temporary file or memory.
  if (!sheet) Check(LXW_ERROR_CREATING_TMPFILE);
  return sheet;
}

namespace {

// Widths a program set, and the AutoFilter on its title row.
void WriteLook(lxw_worksheet* out, const Sheet& sheet) {
  for (const auto& [column, width] : sheet.ColumnWidths())
    if (column >= 1 && column <= kMaxColumns) {
      const auto at = static_cast<lxw_col_t>(column - 1);
      Check(worksheet_set_column(out, at, at, width, nullptr));
    }
  if (const auto& filter = sheet.AutoFilter(); filter && InSheet(filter->first) && InSheet(filter->second))
    Check(worksheet_autofilter(out, static_cast<lxw_row_t>(filter->first.row - 1),
                               static_cast<lxw_col_t>(filter->first.column - 1),
                               static_cast<lxw_row_t>(filter->second.row - 1),
                               static_cast<lxw_col_t>(filter->second.column - 1)));
}

}  // namespace

void WriteView(lxw_worksheet* out, const Sheet& sheet) {
  if (const auto& at = sheet.FrozenAt(); at && InSheet(*at) && (at->row > 1 || at->column > 1))
    worksheet_freeze_panes(out, static_cast<lxw_row_t>(at->row - 1), static_cast<lxw_col_t>(at->column - 1));
  if (const CellRef& at = sheet.Selection(); InSheet(at)) {
    const auto row = static_cast<lxw_row_t>(at.row - 1);
    const auto column = static_cast<lxw_col_t>(at.column - 1);
    worksheet_set_selection(out, row, column, row, column);
  }
  WriteLook(out, sheet);
}

}  // namespace spreadsheet::io
