#pragma once
// The libxlsxwriter side of a save, shared by both ways of writing a
// workbook: the book itself, one format per style, sheets with their views,
// and the reasons a save stops.
#include <xlsxwriter.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/spreadsheet/model/Model.h"

namespace spreadsheet::io {

// Why a save stopped; becomes the user's message at the top.
struct SaveFailure {
  std::string reason;
};

void Check(lxw_error error);

// Owns the libxlsxwriter workbook until it is closed, so that a failure part
// way frees it without writing anything.
class XlsxBook {
 public:
  XlsxBook(const std::string& path, std::string scratchFolder);
  ~XlsxBook();
  XlsxBook(const XlsxBook&) = delete;
  XlsxBook& operator=(const XlsxBook&) = delete;

  lxw_workbook* Get() const { return book_; }
  // Assembles the file; the workbook is gone afterwards, whatever the outcome.
  void Close();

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
  lxw_format* Get(CellStyle style) {
    // Neighbouring cells mostly share a style.
    if (lastStyle_ && style == *lastStyle_) return lastFormat_;
    lastStyle_ = style;
    return lastFormat_ = Find(style);
  }

 private:
  lxw_format* Find(CellStyle style);
  lxw_format* Create(const CellStyle& style);

  lxw_workbook* book_;
  const std::vector<std::string>& numberFormats_;
  std::unordered_map<uint64_t, lxw_format*> formats_;
  std::optional<CellStyle> lastStyle_;
  lxw_format* lastFormat_ = nullptr;
};

// libxlsxwriter does not notice when its temporary files take fewer bytes
// than it writes to them; errno tells, until a later call fails otherwise.
class NoRoomWatch {
 public:
  void Notice();
  // Why the save failed: no room, when that was seen; else what was said.
  std::string CauseOr(const std::string& said) const;

 private:
  int seen_ = 0;
};

// Adds the sheet under its repaired name, refusing one that Excel would
// take for another's (it folds Cyrillic case too).
lxw_worksheet* AddSheet(lxw_workbook* book, const std::string& givenName, std::set<std::string>& foldedNames);
// Frozen panes, the selected cell, and the widths and AutoFilter a program
// set.
void WriteView(lxw_worksheet* out, const Sheet& sheet);

}  // namespace spreadsheet::io
